// The windows of the room prices (ODAFIYAT) and the room-type tariffs (ODATIPIFIYAT): the
// definition windows with the price tables' own rules — no code, validation of their own, a
// duplicate button, deletes with the right YONET and a dump in the audit log.
#pragma once

#include "rooms/tanimpencere.h"

class FiyatKayitPenceresi : public TanimKayitPenceresi {
public:
    FiyatKayitPenceresi(const TanimUyesi& u, QWidget* parent);
    void YeniKayit() override;
    void Cogalt();       // "Çoğa&lt": a new record with the shown values
protected:
    void editRecord() override;
    void saveRecord() override;
    void kaydetmedenOnce(QVariantMap& d) override;
    bool tarife() const;
};

class tfOdaKonFiyatIsl : public FiyatKayitPenceresi {
public:
    explicit tfOdaKonFiyatIsl(QWidget* parent = nullptr);
};
class TFOdaFiyatIsl : public FiyatKayitPenceresi {
public:
    explicit TFOdaFiyatIsl(QWidget* parent = nullptr);
};

class FiyatListePenceresi : public TanimListePenceresi {
public:
    FiyatListePenceresi(const TanimUyesi& u, QWidget* parent);
    void Yeni() override;
    void Goster() override;
    void Sil() override;
protected:
    std::unique_ptr<TanimKayitPenceresi> kayitPenceresi() override;
};

class TFOdaKonFiyatLis : public FiyatListePenceresi {
public:
    explicit TFOdaKonFiyatLis(QWidget* parent = nullptr);
};
class TFOdaTipUcret : public FiyatListePenceresi {
public:
    explicit TFOdaTipUcret(QWidget* parent = nullptr);
};
