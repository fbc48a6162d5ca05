// An amount a window filled from a balance pays that balance once: a folio's in the line entry
// dialog ("F5 Bakiye Al", "Krediye Kaldır", "Tüm Hesap", "Acenta Hesabı", the in-house list's
// F8), a current account's in the cash desk's collection. The window keeps the balance it filled
// the amount from and forgets it once the amount is typed over by hand (a typed amount is an
// ordinary payment). The save reads the balance again inside its transaction, under the locks
// that keep it still, and when another desk's settlement or posting moved it meanwhile writes
// nothing: the window shows the balance as it now stands, then the changed-row text.
#pragma once

#include "platform/db/dberror.h"
#include "platform/money/para.h"

#include <functional>
#include <optional>

class TDMSTOK;

// Thrown inside a save's work (DoldurulanBakiyeyleKaydet) when what the amount was filled from
// has moved since.
class DoldurulanDegisti : public kp::db::Abort {};

// Inside the work: throws DoldurulanDegisti when `doldurulan` (the balance the amount still
// stands on; none for a typed amount) differs at kuruş precision from the balance now,
// `simdiki`, which runs only then.
void DoldurulanBakiyeDenetle(const std::optional<kp::Para>& doldurulan, const std::function<kp::Para()>& simdiki);

// Runs a save's work in one transaction (TDMSTOK::IslemYap): true when it was committed. Work
// refused with DoldurulanDegisti is rolled back; then `bakiyeDegisti` runs (the window reads the
// balance again) and "Kayıt başka bir kullanıcı tarafından değiştirilmiş." shows.
bool DoldurulanBakiyeyleKaydet(TDMSTOK& dm, const std::function<void()>& is,
                               const std::function<void()>& bakiyeDegisti);
