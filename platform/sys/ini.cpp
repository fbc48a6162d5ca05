/*
 * Loads an INI file into a list of text lines, edits those lines in place and writes them back
 * only when something changed. Bytes are decoded as UTF-8, then as windows-1254, then as Latin-1,
 * and the file's line end is remembered for saving. Every lookup is a linear scan of lines_: flat
 * names match any line with an '=', and sectioned keys match only between their "[section]" header
 * and the next header. Each change sets dirty_, which save() checks and clears after an atomic
 * write. The Ini helpers each build an IniFile, read or change one name and call save().
 */
#include "platform/sys/ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace kp::sys {

// The QString is kept beside the narrow copy that std::runtime_error holds, so message() gives the
// text back without converting it from std::string.
IniError::IniError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

namespace {

// Every byte sequence yields some text. UTF-8 is tried first, then windows-1254 when that codec
// can be created, and Latin-1 last.
QString decodeText(const QByteArray& raw) {
    QByteArray bytes = raw;
    // The three-byte prefix is dropped before decoding, so it never becomes part of the first
    // line's name.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Older files were written in the Turkish Windows code page.
    QStringDecoder legacy("windows-1254");
    if (legacy.isValid()) {
        text = legacy.decode(bytes);
        if (!legacy.hasError())
            return text;
    }
    // Latin-1 maps each byte to one character, so this last step cannot fail.
    return QString::fromLatin1(bytes);
}

// Only the sectioned lookups call this. flatIndex does not skip comment lines, so a commented
// "name=value" line can still match a flat name.
bool isComment(const QString& trimmed) {
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

// The section name when the line is a "[section]" header.
std::optional<QString> sectionName(const QString& line) {
    const QString t = line.trimmed();
    // A line with '[' but no ']' is not a header, so it does not end the section above it.
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const auto close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    // Any text after the first ']' is ignored: "  [ Genel ] ; x" has close at 7 and gives "Genel".
    // "[]" gives an empty name.
    return t.mid(1, close - 1).trimmed();
}

// Names match without case, the Turkish dotted and dotless i included: "BAŞLIK" is "Başlık"
// and "YAZICIBUL" is "yazicibul".
QString foldName(const QString& s) {
    QString f = s;
    for (QChar& c : f) {
        const char16_t u = c.unicode();
        // Tracing the example: "BAŞLIK" becomes "BAŞLiK" and folds to "başlik"; "Başlık" becomes
        // "Başlik" and folds to "başlik" too. A lowercase 'i' is left alone.
        if (u == u'I' || u == u'\u0130' || u == u'\u0131')
            c = QLatin1Char('i');
    }
    return f.toCaseFolded();
}

bool sameName(const QString& a, const QString& b) {
    // The replacements are one character for one, so names of different UTF-16 length never match,
    // even if case folding would make them equal.
    if (a.size() != b.size())
        return false;
    // The plain case-insensitive compare is tried first; foldName handles the i variants.
    return a.compare(b, Qt::CaseInsensitive) == 0 || foldName(a) == foldName(b);
}

} // namespace

// The file is read at once. A missing or unreadable file leaves lines_ empty.
IniFile::IniFile(const QString& path) : path_(path) {
    reload();
}

void IniFile::reload() {
    // State is reset before the open, so a failed open leaves an empty, unchanged file that ends
    // lines with "\n".
    lines_.clear();
    dirty_ = false;
    eol_ = QStringLiteral("\n");
    QFile f(path_);
    // An unreadable file is treated like a missing one. A later save() writes only the lines added
    // since then.
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return;
    const QString text = decodeText(f.readAll());
    // One "\r\n" anywhere makes every line end with "\r\n" when the file is saved.
    if (text.contains(QLatin1String("\r\n")))
        eol_ = QStringLiteral("\r\n");
    lines_ = text.split(QLatin1Char('\n'));
    for (QString& l : lines_) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    }
    // Example: "a=1\r\nb=2\r\n" splits into "a=1\r", "b=2\r" and "". The '\r's are chopped and the
    // final empty piece is dropped, so save() writes "a=1\r\nb=2\r\n" back unchanged.
    if (!lines_.isEmpty() && lines_.constLast().isEmpty())
        lines_.removeLast();
}

// Headers and comments are scanned too, and the first match wins across all sections. The name
// part is not trimmed, so " Ad=x" does not match "Ad".
int IniFile::flatIndex(const QString& name) const {
    for (int i = 0; i < lines_.size(); ++i) {
        const QString& l = lines_.at(i);
        const auto eq = l.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (sameName(l.left(eq), name))
            return i;
    }
    return -1;
}

std::optional<QString> IniFile::flatValue(const QString& name) const {
    const int i = flatIndex(name);
    if (i < 0)
        return std::nullopt;
    const QString& l = lines_.at(i);
    // The value is not trimmed: for "Ad= x" it is " x".
    return l.mid(l.indexOf(QLatin1Char('=')) + 1);
}

void IniFile::setFlat(const QString& name, const QString& value) {
    const QString line = name + QLatin1Char('=') + value;
    const int i = flatIndex(name);
    if (i < 0) {
        lines_.append(line);
        dirty_ = true;
        return;
    }
    const QString& old = lines_.at(i);
    // An identical value leaves dirty_ false, so save() writes nothing.
    if (old.mid(old.indexOf(QLatin1Char('=')) + 1) == value)
        return;
    // Keep the name as it stands in the file.
    lines_[i] = old.left(old.indexOf(QLatin1Char('='))) + QLatin1Char('=') + value;
    dirty_ = true;
}

void IniFile::removeFlat(const QString& name) {
    const int i = flatIndex(name);
    if (i < 0)
        return;
    // Only the first matching line is removed; later lines with the same name stay.
    lines_.removeAt(i);
    dirty_ = true;
}

int IniFile::sectionIndex(const QString& section) const {
    const QString wanted = section.trimmed();
    for (int i = 0; i < lines_.size(); ++i) {
        const auto s = sectionName(lines_.at(i));
        // The first header of that name wins, and later duplicate headers are never found.
        if (s && sameName(*s, wanted))
            return i;
    }
    return -1;
}

// Only the lines after the header and before the next header are searched. Blank lines, comments
// and lines without '=' are skipped, and the name is trimmed: "  Port = 80" under [Ağ] matches
// ("ağ", "port").
int IniFile::keyIndex(const QString& section, const QString& key) const {
    const int start = sectionIndex(section);
    if (start < 0)
        return -1;
    const QString wanted = key.trimmed();
    for (int i = start + 1; i < lines_.size(); ++i) {
        const QString& l = lines_.at(i);
        if (sectionName(l))
            break;
        const QString t = l.trimmed();
        if (t.isEmpty() || isComment(t))
            continue;
        const auto eq = l.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (sameName(l.left(eq).trimmed(), wanted))
            return i;
    }
    return -1;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    const int i = keyIndex(section, key);
    if (i < 0)
        return std::nullopt;
    const QString& l = lines_.at(i);
    // The value is trimmed on both sides, so "Port = 80 " gives "80".
    return l.mid(l.indexOf(QLatin1Char('=')) + 1).trimmed();
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    const QString k = key.trimmed();
    const QString v = value.trimmed();
    const int i = keyIndex(section, key);
    if (i >= 0) {
        const QString& old = lines_.at(i);
        const auto eq = old.indexOf(QLatin1Char('='));
        // Values are compared after trimming; an unchanged value leaves the file clean.
        if (old.mid(eq + 1).trimmed() == v)
            return;
        // The line is rebuilt from the trimmed old name. It keeps the file's letter case but drops
        // the spaces around '=': "  Port = 80" becomes "Port=81".
        lines_[i] = old.left(eq).trimmed() + QLatin1Char('=') + v;
        dirty_ = true;
        return;
    }
    const int start = sectionIndex(section);
    if (start < 0) {
        lines_.append(QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
        lines_.append(k + QLatin1Char('=') + v);
        dirty_ = true;
        return;
    }
    // After the last non-blank line of the section.
    int last = start;
    for (int j = start + 1; j < lines_.size(); ++j) {
        if (sectionName(lines_.at(j)))
            break;
        if (!lines_.at(j).trimmed().isEmpty())
            last = j;
    }
    lines_.insert(last + 1, k + QLatin1Char('=') + v);
    dirty_ = true;
}

void IniFile::removeKey(const QString& section, const QString& key) {
    const int i = keyIndex(section, key);
    if (i < 0)
        return;
    lines_.removeAt(i);
    dirty_ = true;
}

// Headers are listed in file order, with duplicates and empty names "[]" included.
QStringList IniFile::sections() const {
    QStringList out;
    for (const QString& l : lines_) {
        if (const auto s = sectionName(l))
            out.append(*s);
    }
    return out;
}

// Only the first section of that name is read; duplicate keys are listed in file order.
QStringList IniFile::keys(const QString& section) const {
    QStringList out;
    const int start = sectionIndex(section);
    if (start < 0)
        return out;
    for (int i = start + 1; i < lines_.size(); ++i) {
        const QString& l = lines_.at(i);
        if (sectionName(l))
            break;
        const QString t = l.trimmed();
        if (t.isEmpty() || isComment(t))
            continue;
        const auto eq = l.indexOf(QLatin1Char('='));
        if (eq >= 0)
            out.append(l.left(eq).trimmed());
    }
    return out;
}

void IniFile::save() {
    // A file that never changed is never written, so a missing file is not created by reading it.
    if (!dirty_)
        return;
    const QFileInfo info(path_);
    QDir().mkpath(info.absolutePath());
    // QSaveFile writes to a temporary file and commit() replaces the target, so a failed write
    // leaves the old file as it was. On either throw dirty_ stays true, and a later save() tries
    // again.
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly)) {
        throw IniError(QStringLiteral("Ayar dosyası yazılamadı: %1: %2").arg(path_, f.errorString()));
    }
    QString text;
    // Each line is followed by eol_, so the file always ends with a line end. An empty, changed
    // list writes an empty file.
    for (const QString& l : lines_) {
        text += l;
        text += eol_;
    }
    const QByteArray bytes = text.toUtf8();
    if (f.write(bytes) != bytes.size() || !f.commit()) {
        throw IniError(QStringLiteral("Ayar dosyası yazılamadı: %1: %2").arg(path_, f.errorString()));
    }
    dirty_ = false;
}

namespace Ini {

QString readFlat(const QString& path, const QString& name, const QString& defaultValue) {
    IniFile ini(path);
    const auto v = ini.flatValue(name);
    // The value is not trimmed, so " " counts as non-empty and is returned.
    if (v && !v->isEmpty())
        return *v;
    if (defaultValue.isEmpty())
        return QString();
    ini.setFlat(name, defaultValue);
    ini.save();
    return defaultValue;
}

void writeFlat(const QString& path, const QString& name, const QString& value) {
    IniFile ini(path);
    // Removing a name that is not there changes nothing, and nothing is written.
    if (value.isEmpty())
        ini.removeFlat(name);
    else
        ini.setFlat(name, value);
    ini.save();
}

void writeKey(const QString& path, const QString& section, const QString& key, const QString& value) {
    IniFile ini(path);
    ini.setValue(section, key, value);
    ini.save();
}

QString readKey(const QString& path, const QString& section, const QString& key,
                const QString& defaultValue) {
    IniFile ini(path);
    if (const auto v = ini.value(section, key))
        return *v;
    // The comparison is by content. Any other default, an empty one included, is written, and an
    // empty one gives a "key=" line.
    if (defaultValue != QLatin1String(NullDefault)) {
        ini.setValue(section, key, defaultValue);
        ini.save();
    }
    return defaultValue;
}

namespace {
QString orX(const QString& s) {
    return s.isEmpty() ? QStringLiteral("X") : s;
}
} // namespace

QString readKeyAddMissing(const QString& path, const QString& section, const QString& key,
                          const QString& defaultValue) {
    IniFile ini(path);
    const QString s = orX(section), k = orX(key);
    if (const auto v = ini.value(s, k))
        return *v;
    // setValue stores the trimmed default, but the default is returned as given.
    ini.setValue(s, k, defaultValue);
    ini.save();
    return defaultValue;
}

QString readKeyFillEmpty(const QString& path, const QString& section, const QString& key,
                         const QString& defaultValue) {
    IniFile ini(path);
    const QString s = orX(section), k = orX(key);
    const auto v = ini.value(s, k);
    if (v && !v->isEmpty())
        return *v;
    ini.setValue(s, k, defaultValue);
    ini.save();
    return defaultValue;
}

} // namespace Ini
} // namespace kp::sys
