/*
 * Checks a filled-in amount against the balance it was taken from and runs the save that does this
 * check inside one transaction, turning a mismatch into a rollback, a refreshed balance and a
 * warning.
 */
#include "accounts/doldurulanbakiye.h"

#include "hotel/dms.h"

void DoldurulanBakiyeDenetle(const std::optional<kp::Para>& doldurulan, const std::function<kp::Para()>& simdiki) {
    // simdiki runs only when a filled balance exists; both sides are rounded to 2 places, so a
    // difference under half a kuruş does not refuse the save.
    if (doldurulan && simdiki().rounded(2) != doldurulan->rounded(2))
        throw DoldurulanDegisti();
}

bool DoldurulanBakiyeyleKaydet(TDMSTOK& dm, const std::function<void()>& is,
                               const std::function<void()>& bakiyeDegisti) {
    bool degisti = false;
    const bool tamam = dm.IslemYap([&] {
        try {
            is();
        } catch (const DoldurulanDegisti&) {
            degisti = true;
            // Rethrown so IslemYap sees the failure and rolls back; degisti records that the cause
            // was the balance.
            throw;
        }
    });
    if (degisti) {
        // Rolled back; the figures the refusal rests on show before its answer does.
        if (bakiyeDegisti)
            bakiyeDegisti();
        dm.Uyari(kp::db::ChangedRowMessage);
    }
    return tamam;
}
