/*
 * A dialog that changes the program date stored in PTARIH through the main window's connection
 * bag. Opening and every kind of closing call ana_.TTARIHAc. Saving first checks the typed date,
 * then compares it with the stored value, asks two questions, and writes inside a transaction. F5
 * takes the same path as the save button.
 */
#include "app/progtarih.h"
#include "ui_ProgTarih.h"

#include "platform/sys/crash.h"
#include "platform/ui/messages.h"
#include "app/anaform1.h"
#include "hotel/dms.h"
#include "hotel/yardimci.h"
#include "hotel/programtarihi.h"

#include "platform/ui/typed_boxes.h"
#include <QKeyEvent>
#include <QPushButton>


TFProgTarih::TFProgTarih(Tanaform& ana, QWidget* parent)
    : QDialog(parent), ana_(ana), ui(std::make_unique<Ui::TFProgTarih>()) {
    ui->setupUi(this);
    DateTimePicker1 = ui->DateTimePicker1;
    BTNKAYDET = ui->BTNKAYDET;
    BTNIPTAL = ui->BTNIPTAL;
    // The save's bool result is dropped.
    connect(BTNKAYDET, &QPushButton::clicked, this, [this] { kp::sys::runReported([this] { BTNKAYDETClick(); }); });
    connect(BTNIPTAL, &QPushButton::clicked, this, &QDialog::reject);
    kp::ui::setUpCloseButton(BTNIPTAL);
    FormShow();
}

TFProgTarih::~TFProgTarih() = default;

void TFProgTarih::FormShow() {
    ana_.TTARIHAc();
    // When ProgramTarihi yields an invalid date, the box shows today instead.
    const QDate tarih = ProgramTarihi(ana_.bag);
    DateTimePicker1->setDate(tarih.isValid() ? tarih : QDate::currentDate());
    DateTimePicker1->setFocus();
}

bool TFProgTarih::BTNKAYDETClick() {
    // A text that is no date is refused there, never taken as the date shown before.
    if (!kp::ui::acceptTypedBoxes(this))
        return false;
    const QDate yeni = DateTimePicker1->date();
    // Compared with the value stored now, which another workstation may have changed.
    if (yeni == ProgramTarihi(ana_.bag))
        return false;
    if (!Onay(QStringLiteral("Program Tarihi ") + KisaTarih(yeni) +
              QStringLiteral(" olarak değiştirilecektir; Emin misiniz ?")))
        return false;
    // This question asks whether to give up, so a yes cancels and only a no goes on to save.
    if (Onay(QStringLiteral("Bu tüm sistemdeki işlemlerin tarihini etkileyecektir ; Vazgeçmek İster misiniz ?")))
        return false;

    {
        kp::db::Transaction islem(ana_.bag);
        const kp::db::Params p{{QStringLiteral("TARIH"), yeni}};
        // Updates every row. A count of zero means the table is empty, so the first row is
        // inserted instead. Both statements share the transaction, and nothing is kept unless
        // commit runs.
        if (ana_.bag.exec(QStringLiteral("UPDATE PTARIH SET TARIH = :TARIH"), p) == 0)
            ana_.bag.exec(QStringLiteral("INSERT INTO PTARIH (TARIH) VALUES (:TARIH)"), p);
        islem.commit();
    }
    // The caption no longer shows a date until the next start.
    ana_.setWindowTitle(QStringLiteral("Kestane Pusula SQL "));
    Uyari(QStringLiteral("Program tarihi ") + KisaTarih(yeni) + QStringLiteral(" olarak değiştirildi"));
    accept();
    return true;
}

// Overriding done makes TTARIHAc run on accept, reject and Escape alike. Its exceptions are
// reported but never stop the dialog from closing.
void TFProgTarih::done(int sonuc) {
    try {
        ana_.TTARIHAc();
    } catch (const std::exception& e) {
        kp::sys::reportException(e);
    }
    QDialog::done(sonuc);
}

void TFProgTarih::keyPressEvent(QKeyEvent* olay) {
    // F5 clicks the button, so it goes through the same reported save path as a mouse click.
    if (olay->key() == Qt::Key_F5) {
        BTNKAYDET->click();
        return;
    }
    QDialog::keyPressEvent(olay);
}
