// INI files: name=value lines and [sections], names matched without regard to letter case.
//
// Two ways of access work on the same file:
//  - flat: a name is found in whatever section it stands (the first line whose part before
//    the first '=' equals the name); a new flat name is appended as the last line;
//  - sectioned: a key within a [section].
//
// The file is read as UTF-8 (a file that is not valid UTF-8 is read as Windows-1254, the
// Turkish code page of older files) and written as UTF-8. A file is written only when a name is
// added, removed or a value changes, and then atomically (QSaveFile), keeping its line ends.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace kp::sys {

// A file that cannot be written.
class IniError : public std::runtime_error {
public:
    explicit IniError(const QString& message);
    QString message() const { return message_; }
private:
    QString message_;
};

class IniFile {
public:
    // Loads the file when it exists; a missing file is an empty one (created by save()).
    explicit IniFile(const QString& path);

    const QString& path() const { return path_; }
    void reload();

    // --- flat access ---
    // The value of the first line whose name (part before the first '=') equals the name
    // without regard to case; nullopt when there is no such line. The value is the text after
    // the first '=' as it stands.
    std::optional<QString> flatValue(const QString& name) const;
    // Replaces the value of that line, or appends "name=value" as the last line.
    void setFlat(const QString& name, const QString& value);
    // Removes that line (when there is one).
    void removeFlat(const QString& name);

    // --- sectioned access --- (section and key names trimmed, matched without case;
    // values trimmed)
    std::optional<QString> value(const QString& section, const QString& key) const;
    // Replaces the key's value, or adds the key at the end of its section, or adds the section
    // at the end of the file.
    void setValue(const QString& section, const QString& key, const QString& value);
    void removeKey(const QString& section, const QString& key);
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    // True after a change that save() has not yet written.
    bool isDirty() const { return dirty_; }
    // Writes the file atomically when it changed; throws IniError when it cannot.
    void save();

    const QStringList& lines() const { return lines_; }

private:
    int flatIndex(const QString& name) const;
    int sectionIndex(const QString& section) const;        // line of "[section]", -1
    int keyIndex(const QString& section, const QString& key) const;

    QString path_;
    QStringList lines_;
    QString eol_ = QStringLiteral("\n");
    bool dirty_ = false;
};

// The read and write behaviours the program's settings code relies on. Each call loads the
// file, and saves it only when it changed. Writes throw IniError.
namespace Ini {

// The default value that sectioned reads never write (see readKey).
inline constexpr const char* NullDefault = "#NULL#";

// Flat read with write-back: the value of the name's line when non-empty. Otherwise the
// default, and the line becomes name=default (the empty line replaced, or a new last line) —
// except that an empty default leaves a missing name missing and returns "".
QString readFlat(const QString& path, const QString& name, const QString& defaultValue);

// Flat write: replaces the name's line or appends name=value; an empty value removes the line.
void writeFlat(const QString& path, const QString& name, const QString& value);

// Sectioned write of one key.
void writeKey(const QString& path, const QString& section, const QString& key, const QString& value);

// Sectioned read: an existing key's value, even when empty. A missing key gives the default,
// which is written unless it is NullDefault ("#NULL#").
QString readKey(const QString& path, const QString& section, const QString& key,
                const QString& defaultValue);

// Sectioned read that adds what is missing: an empty section or key name becomes "X"; an
// existing key's value is returned even when empty; a missing key gives the default, which is
// written (whatever it is).
QString readKeyAddMissing(const QString& path, const QString& section, const QString& key,
                          const QString& defaultValue);

// Sectioned read that fills what is empty: an empty section or key name becomes "X"; a
// missing key or one with an empty value gives the default, which is written.
QString readKeyFillEmpty(const QString& path, const QString& section, const QString& key,
                         const QString& defaultValue);

} // namespace Ini
} // namespace kp::sys
