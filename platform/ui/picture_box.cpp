/*
 * Holds a picture in two forms: the stored bytes in data_ and the image decoded from them in
 * image_. setData() sets both and redraws. setImage(), loadFile() and clearPicture() change the
 * picture only while the box is editable, and each emits changed() when it does. The context menu
 * enables its actions from the editable flag, whether there is a picture and the clipboard's
 * content, then calls those methods.
 */
#include "platform/ui/picture_box.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>

namespace kp::ui {

PictureBox::PictureBox(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    setMinimumSize(160, 120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PictureBox::setEmptyText(const QString& text) {
    emptyText_ = text;
    redraw();
}

void PictureBox::setData(const QByteArray& bytes) {
    data_ = bytes;
    // The bytes are decoded by their content, whatever format_ is. Bytes that do not decode leave
    // image_ null while data_ keeps them.
    image_ = bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
    redraw();
}

bool PictureBox::setImage(const QImage& image) {
    if (!editable_ || image.isNull())
        return false;
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    // Every format except BMP gets an RGB32 copy, which drops any alpha channel before encoding.
    const QImage kaynak = format_.toUpper() == "BMP" ? image : image.convertToFormat(QImage::Format_RGB32);
    // A failed encode returns false and leaves the current picture and data unchanged.
    if (!kaynak.save(&buf, format_.constData()))
        return false;
    setData(bytes);
    Q_EMIT changed();
    return true;
}

bool PictureBox::loadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // A file that cannot be read, or a box that is not editable, gives false.
    return setImage(QImage::fromData(f.readAll()));
}

void PictureBox::clearPicture() {
    if (!editable_)
        return;
    setData({});
    Q_EMIT changed();
}

void PictureBox::redraw() {
    if (image_.isNull()) {
        setPixmap(QPixmap());
        setText(emptyText_);
        return;
    }
    setText(QString());
    // Leaves a 2-pixel margin on each side. Example: a 164×124 box shows an 800×600 image at
    // 160×120 and a 600×600 image at 120×120.
    setPixmap(QPixmap::fromImage(image_.scaled(size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void PictureBox::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    // Rescales from image_ on each resize, never from the already scaled pixmap.
    if (!image_.isNull())
        redraw();
}

void PictureBox::contextMenuEvent(QContextMenuEvent* e) {
    QMenu m(this);
    QAction* yukle = m.addAction(QStringLiteral("Yükle..."));
    QAction* yapistir = m.addAction(QStringLiteral("Yapıştır"));
    QAction* kes = m.addAction(QStringLiteral("Kes"));
    QAction* kopyala = m.addAction(QStringLiteral("Kopyala"));
    QAction* kaydet = m.addAction(QStringLiteral("Kaydet..."));
    QAction* temizle = m.addAction(QStringLiteral("Temizle"));
    const bool var = !image_.isNull();
    yukle->setEnabled(editable_);
    yapistir->setEnabled(editable_ && QApplication::clipboard()->mimeData() &&
                         QApplication::clipboard()->mimeData()->hasImage());
    kes->setEnabled(editable_ && var);
    temizle->setEnabled(editable_ && var);
    kopyala->setEnabled(var);
    kaydet->setEnabled(var);
    QAction* secilen = m.exec(e->globalPos());
    if (secilen == yukle) {
        const QString yol = QFileDialog::getOpenFileName(this, QStringLiteral("Resim Yükle"), {}, filter_);
        if (!yol.isEmpty())
            loadFile(yol);
    } else if (secilen == yapistir) {
        setImage(QApplication::clipboard()->image());
    } else if (secilen == kes || secilen == kopyala) {
        QApplication::clipboard()->setImage(image_);
        if (secilen == kes)
            clearPicture();
    } else if (secilen == kaydet) {
        const QString yol = QFileDialog::getSaveFileName(this, QStringLiteral("Resmi Kaydet"), {},
                                                         QStringLiteral("Resim (*.bmp *.jpg *.png)"));
        if (!yol.isEmpty()) {
            QFile f(yol);
            if (f.open(QIODevice::WriteOnly))
                f.write(data_);
        }
    } else if (secilen == temizle) {
        clearPicture();
    }
}

} // namespace kp::ui
