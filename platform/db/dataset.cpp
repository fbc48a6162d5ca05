/*
 * Holds the rows of a SQL query, or of an in-memory table, as a set that can be navigated,
 * filtered, sorted and edited. Each fetched row is encoded by RowWriter into one byte run kept in
 * RowStore's chunks, and Impl::decode turns a single cell back into a QVariant only when Field or
 * value() asks for it. The visible vector maps filtered and sorted positions to raw stored rows,
 * and the cursor cur indexes that vector. Edits go through a buffer for one row: edit() or
 * append() fills it, setValue() changes it, post() writes it to the database in a transaction and
 * re-encodes it into the store, and cancel() drops it. A detail dataset follows its master through
 * signals, re-running its query with the master's current values as parameters.
 */
#include "platform/db/dataset.h"

#include "platform/db/dialect.h"
#include "platform/db/row_update.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>

#include <sqlite3.h>

namespace kp::db {

// ---- Row storage ----------------------------------------------------------------------------
//
// Rows are kept compact: each row is one run of bytes in a chunked arena, one cell after the
// other as a tag byte and its payload (integers in 4 or 8 bytes, text as UTF-8 with its
// length, dates as a day number). A cell is decoded into a QVariant only when someone reads
// it, by walking the row from its start. So opening 100 000 rows of a wide table costs about
// the size of the data, not a QVariant and a QString per cell, and columns nobody reads are
// never decoded. On SQLite the rows are read straight from the statement (no QVariant at all
// on the way in); on PostgreSQL they come through a forward-only QSqlQuery.

namespace {

// The tag byte that starts each encoded cell. Its value decides how many payload bytes follow, so
// skipCell and readCell must agree with RowWriter on the size of every tag.
enum Tag : quint8 { TNull = 0, TInt32, TInt64, TDouble, TText8, TText32, TBlob, TDate, TBool };

// Builds the bytes of one row in buf_. A caller clears it, writes one cell per column in column
// order, then passes bytes() to RowStore, which copies them, so one writer is reused for every row
// of a fetch.
class RowWriter {
public:
    void clear() { buf_.clear(); }
    void null() { buf_.push_back(char(TNull)); }
    // Picks the narrowest form: 100 takes 5 bytes as TInt32, while 5 000 000 000 is above
    // INT32_MAX and takes 9 bytes as TInt64. decode returns the first as int and the second as
    // qlonglong.
    void integer(qint64 v) {
        if (v >= INT32_MIN && v <= INT32_MAX) {
            put(TInt32);
            const qint32 i = qint32(v);
            // Payloads are copied in the machine's own byte order and read back with memcpy in the
            // same process.
            append(&i, 4);
        } else {
            put(TInt64);
            append(&v, 8);
        }
    }
    void real(double v) { put(TDouble); append(&v, 8); }
    // Texts under 256 bytes carry a one-byte length (TText8) and longer ones a four-byte length
    // (TText32), so a 10-byte ISO date costs 12 bytes in all. n counts UTF-8 bytes, not
    // characters.
    void text(const char* utf8, qsizetype n) {
        if (n < 256) {
            put(TText8);
            const quint8 len = quint8(n);
            append(&len, 1);
        } else {
            put(TText32);
            const quint32 len = quint32(n);
            append(&len, 4);
        }
        append(utf8, n);
    }
    // A blob gets a four-byte length whatever its size.
    void blob(const void* p, qsizetype n) {
        put(TBlob);
        const quint32 len = quint32(n);
        append(&len, 4);
        append(p, n);
    }
    // An invalid date is stored as TNull, so it reads back as a null QVariant and not as an
    // invalid QDate.
    void date(const QDate& d) {
        if (!d.isValid()) { null(); return; }
        put(TDate);
        const qint32 jd = qint32(d.toJulianDay());
        append(&jd, 4);
    }
    void boolean(bool b) { put(TBool); const quint8 v = b; append(&v, 1); }
    // Encodes whatever a buffer or a driver holds. fetchGeneric passes every PostgreSQL value
    // through here, and post() passes every buffered value through it.
    void variant(const QVariant& v) {
        if (!v.isValid() || v.isNull()) { null(); return; }
        if (v.userType() == qMetaTypeId<kp::Para>()) {
            // Kept exact as plain text ("12.3400").
            const qint64 u = v.value<kp::Para>().units();
            // The magnitude is computed without negating u itself. For u = -123400: a = 123399 + 1
            // = 123400, which gives "-" + "12" + "." + "3400" = "-12.3400".
            const quint64 a = u < 0 ? quint64(-(u + 1)) + 1 : quint64(u);
            const QByteArray t = QByteArray(u < 0 ? "-" : "") + QByteArray::number(a / 10000) + '.'
                + QByteArray::number(a % 10000).rightJustified(4, '0');
            text(t.constData(), t.size());
            return;
        }
        switch (v.typeId()) {
        // Every signed or small integer type is read with toLongLong, and integer() then picks 4
        // or 8 bytes by value.
        case QMetaType::Int: case QMetaType::Short: case QMetaType::Char: case QMetaType::SChar:
        case QMetaType::UChar: case QMetaType::UShort: case QMetaType::UInt: case QMetaType::Long:
        case QMetaType::LongLong:
            integer(v.toLongLong());
            return;
        case QMetaType::ULong: case QMetaType::ULongLong:
            integer(qint64(v.toULongLong()));
            return;
        case QMetaType::Double: case QMetaType::Float:
            real(v.toDouble());
            return;
        case QMetaType::Bool:
            boolean(v.toBool());
            return;
        case QMetaType::QDate:
            date(v.toDate());
            return;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            blob(b.constData(), b.size());
            return;
        }
        // Date-times are stored as ISO text, with milliseconds only when the time has some. decode
        // parses the text back according to the column's kind.
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            const QByteArray t = dt.toString(dt.time().msec() ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")
                                                              : QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toUtf8();
            text(t.constData(), t.size());
            return;
        }
        // Any other type, QString included, is stored as its toString() text. A value that is not
        // null but converts to empty text is stored as empty text, not as null.
        default: {
            const QByteArray t = v.toString().toUtf8();
            text(t.constData(), t.size());
            return;
        }
        }
    }
    const std::vector<char>& bytes() const { return buf_; }

private:
    void put(Tag t) { buf_.push_back(char(t)); }
    void append(const void* p, qsizetype n) {
        const char* c = static_cast<const char*>(p);
        buf_.insert(buf_.end(), c, c + n);
    }
    std::vector<char> buf_;
};

// Raw cell as stored, before the column's kind is applied.
struct Cell {
    Tag tag = TNull;
    // p points at the payload, which starts after the tag and, for text and blobs, after the
    // length. len is set only for text and blob tags and stays 0 otherwise.
    const char* p = nullptr;
    quint32 len = 0;
};

// Returns the start of the next cell, using the same sizes RowWriter writes: the tag byte plus the
// payload, plus one or four length bytes for text and blobs. An unknown tag advances one byte, as
// a null does.
inline const char* skipCell(const char* p) {
    switch (Tag(quint8(*p))) {
    case TNull: return p + 1;
    case TInt32: return p + 5;
    case TInt64: return p + 9;
    case TDouble: return p + 9;
    case TText8: return p + 2 + quint8(p[1]);
    case TText32: case TBlob: { quint32 n; std::memcpy(&n, p + 1, 4); return p + 5 + n; }
    case TDate: return p + 5;
    case TBool: return p + 2;
    }
    return p + 1;
}

// Gives the payload pointer and, for text and blobs, the length. Other tags leave len at 0, and
// decode reads their fixed-size payload from p.
inline Cell readCell(const char* p) {
    Cell c;
    c.tag = Tag(quint8(*p));
    switch (c.tag) {
    case TText8: c.len = quint8(p[1]); c.p = p + 2; break;
    case TText32: case TBlob: std::memcpy(&c.len, p + 1, 4); c.p = p + 5; break;
    default: c.p = p + 1; break;
    }
    return c;
}

// Chunks grow from 64 KB to 4 MB, so a small dataset stays small; the large chunks are
// 2 MB-aligned and offered to the kernel as huge pages, which makes filling 100 000 rows cost
// a few dozen page faults instead of tens of thousands.
struct Chunk {
    char* p = nullptr;
    size_t cap = 0;
    Chunk() = default;
    // A request of HugeAlign (2 MB) or more is rounded up to whole 2 MB units, as aligned_alloc
    // needs a size that is a multiple of the alignment, so a 3 MB request becomes a 4 MB chunk.
    // Smaller requests use plain malloc.
    explicit Chunk(size_t n) : cap(n) {
        if (n >= HugeAlign) {
            cap = (n + HugeAlign - 1) / HugeAlign * HugeAlign;
            p = static_cast<char*>(std::aligned_alloc(HugeAlign, cap));
#ifdef MADV_HUGEPAGE
            if (p)
                madvise(p, cap, MADV_HUGEPAGE);
#endif
        } else {
            p = static_cast<char*>(std::malloc(n));
        }
        // A failed allocation throws std::bad_alloc, so no chunk with a null buffer ever enters
        // the store.
        if (!p)
            throw std::bad_alloc();
    }
    Chunk(Chunk&& o) noexcept : p(o.p), cap(o.cap) { o.p = nullptr; o.cap = 0; }
    // Move-assignment swaps, so the buffer this chunk held is freed by the moved-from chunk's
    // destructor. The vector of chunks can therefore grow without copying row bytes.
    Chunk& operator=(Chunk&& o) noexcept { std::swap(p, o.p); std::swap(cap, o.cap); return *this; }
    ~Chunk() { std::free(p); }
    static constexpr size_t HugeAlign = size_t(2) << 20;
};

// Owns the bytes of every row. rows_ maps a raw row number to a chunk and an offset, and the bytes
// are never moved once placed, so pointers from row() stay valid until clear(). replace() writes
// the new bytes elsewhere and repoints the row, leaving the old bytes unused in their chunk.
class RowStore {
public:
    struct Ref { quint32 chunk; quint32 offset; };
    // Frees every chunk and the row index's memory, so the next place() starts again with a 64 KB
    // chunk.
    void clear() { chunks_.clear(); used_ = 0; rows_.clear(); rows_.shrink_to_fit(); }
    int size() const { return int(rows_.size()); }
    void append(const std::vector<char>& bytes) { rows_.push_back(place(bytes)); }
    void replace(int row, const std::vector<char>& bytes) { rows_[size_t(row)] = place(bytes); }
    // Erasing shifts every later raw row down by one. Callers holding raw numbers in visible must
    // decrement those above the removed row, as cancel() and remove() do.
    void remove(int row) { rows_.erase(rows_.begin() + row); }
    const char* row(int r) const { const Ref& ref = rows_[size_t(r)]; return chunks_[ref.chunk].p + ref.offset; }
    // Finding column c walks the c cells before it, so reading a late column of a wide row costs
    // one skip per earlier column.
    const char* cell(int r, int column) const {
        const char* p = row(r);
        for (int i = 0; i < column; ++i)
            p = skipCell(p);
        return p;
    }

private:
    // Copies a row into the last chunk, or opens a new chunk when the row does not fit. Chunk
    // sizes double from 64 KB to 128 KB, 256 KB and so on up to 4 MB, and a row larger than that
    // gets a chunk of its own size. The unused tail of a full chunk stays empty.
    Ref place(const std::vector<char>& bytes) {
        const size_t n = bytes.size();
        if (chunks_.empty() || used_ + n > chunks_.back().cap) {
            size_t want = chunks_.empty() ? (size_t(64) << 10) : std::min(chunks_.back().cap * 2, size_t(4) << 20);
            chunks_.emplace_back(std::max(want, n));
            used_ = 0;
        }
        // The row's length is not recorded: readers find cell boundaries by walking the tags.
        Ref ref{quint32(chunks_.size() - 1), quint32(used_)};
        std::memcpy(chunks_.back().p + used_, bytes.data(), n);
        used_ += n;
        return ref;
    }
    std::vector<Chunk> chunks_;
    size_t used_ = 0;
    std::vector<Ref> rows_;
};

// Tests only the shape YYYY-MM-DD, with a digit in each of the eight digit places, so "9999-99-99"
// passes here and is rejected later by QDate.
bool looksLikeIsoDate(const char* p, quint32 n) {
    if (n != 10 || p[4] != '-' || p[7] != '-')
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (p[i] < '0' || p[i] > '9')
            return false;
    return true;
}

// Column names are matched regardless of case by keying index on their upper-case form.
QString upperKey(const QString& s) { return s.toUpper(); }

// Lookup keys are compared by text, so 5, 5.0 and "5" name the same row.
QString keyText(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return QString();
    // A whole double below 1e15 in magnitude is written as an integer, so 5.0 gives "5" and
    // matches an int 5, while 5.5 goes through toString.
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
    }
    // Dates use ISO text, so a QDate key and its ISO string match.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

// The equality used by locate, refresh and the master check. Two nulls are equal and a null equals
// nothing else. Two numbers compare as doubles, so 5 equals 5.0. A number against text compares
// numerically when both convert, so 5 equals "5.0". Anything else compares as text, with or
// without case.
bool sameValue(const QVariant& a, const QVariant& b, bool caseInsensitive) {
    const bool an = !a.isValid() || a.isNull();
    const bool bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an && bn;
    const auto isNum = [](const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        case QMetaType::Double: case QMetaType::Short: case QMetaType::Long: case QMetaType::Float:
            return true;
        default: return false;
        }
    };
    if (isNum(a) && isNum(b))
        return a.toDouble() == b.toDouble();
    // If only one side is a date, the other side is converted with toDate, so a string matches
    // only when that conversion gives the same date.
    if (a.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDate)
        return a.toDate() == b.toDate();
    if (isNum(a) || isNum(b)) {
        bool ok1 = false, ok2 = false;
        const double x = a.toDouble(&ok1), y = b.toDouble(&ok2);
        if (ok1 && ok2)
            return x == y;
    }
    return a.toString().compare(b.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

// A Para from a stored value without floating point for texts ("12.50", "-0.1234").
kp::Para paraFromStored(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return kp::Para();
    if (v.userType() == qMetaTypeId<kp::Para>())
        return v.value<kp::Para>();
    // Integers are whole amounts: 12 becomes 12 × Scale units. Doubles are scaled and rounded to
    // the nearest unit with llround.
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::Long:
        return kp::Para::fromUnits(v.toLongLong() * kp::Para::Scale);
    case QMetaType::Double: case QMetaType::Float:
        return kp::Para::fromUnits(qint64(std::llround(v.toDouble() * double(kp::Para::Scale))));
    default: break;
    }
    const QString s = v.toString().trimmed();
    // Matches an optional sign, whole digits and an optional fraction. At least one digit group
    // must be present, so "." or "-" alone falls through to the double parse below.
    static const QRegularExpression plain(QStringLiteral("^([-+]?)(\\d*)(?:\\.(\\d*))?$"));
    const auto m = plain.match(s);
    if (m.hasMatch() && (!m.captured(2).isEmpty() || !m.captured(3).isEmpty())) {
        const qint64 whole = m.captured(2).isEmpty() ? 0 : m.captured(2).toLongLong();
        QString frac = m.captured(3);
        bool roundUp = false;
        // A fraction longer than four digits is cut to four and rounded half up by the fifth digit
        // only: "0.12345" gives 1234 + 1 = 1235 units, and "0.12344" gives 1234. A shorter
        // fraction is padded, so "12.5" gives 12 × Scale + 5000.
        if (frac.size() > 4) {
            roundUp = frac.at(4) >= QLatin1Char('5');
            frac = frac.left(4);
        }
        qint64 units = whole * kp::Para::Scale + frac.leftJustified(4, QLatin1Char('0')).toLongLong() + (roundUp ? 1 : 0);
        // The sign is applied after rounding, so "-0.12345" becomes -1235 units and rounds away
        // from zero.
        return kp::Para::fromUnits(m.captured(1) == QLatin1String("-") ? -units : units);
    }
    // Text the pattern rejects, such as "1e3", is tried as a double. Text that does not parse at
    // all gives an empty Para.
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok ? kp::Para::fromUnits(qint64(std::llround(d * double(kp::Para::Scale)))) : kp::Para();
}

// Finalizes the prepared statement however fetchSqlite is left, including through a thrown
// DbError.
struct SqliteStmt {
    sqlite3_stmt* s = nullptr;
    ~SqliteStmt() { if (s) sqlite3_finalize(s); }
};

} // namespace

// ---- Impl -----------------------------------------------------------------------------------

struct ColumnMeta {
    QString name;
    ValueKind kind = ValueKind::Unknown;
    // The number of decimals of a Numeric column.
    int scale = 0;
    // Lookup (calculated) column.
    bool lookup = false;
    // For a lookup column: keyField names a column of this dataset, sourceKey the matching column
    // of source, and resultField the column of source whose value is shown.
    QPointer<Dataset> source;
    QString keyField, sourceKey, resultField;
};

// A lookup column's definition. It outlives open and close, so addLookupColumns can rebuild the
// ColumnMeta after each fetch. cache maps the keyText of sourceKey values to resultField values.
// It is mutable because const cell reads fill it lazily, and cacheValid is cleared whenever the
// rows it was built from may have changed.
struct LookupDef {
    QString name;
    QPointer<Dataset> source;
    QString keyField, sourceKey, resultField;
    // With LookupMiss::Key, a key not found in the source shows the key itself; otherwise it shows
    // null.
    Dataset::LookupMiss miss = Dataset::LookupMiss::Null;
    mutable bool cacheValid = false;
    mutable QHash<QString, QVariant> cache;
};

// All state of one Dataset. q points back to the owning object for signals and callbacks, and
// dialect() needs conn to be set.
struct Dataset::Impl {
    Dataset* q = nullptr;
    Connection* conn = nullptr;
    QString sql;
    QString table;
    Params params;
    QString updateTable;
    // The keys are a single ID column until setKeyFields or setMemoryFields replaces them.
    QStringList keys{QStringLiteral("ID")};
    bool keysSet = false;
    // The columns the database fills on insert, read back with RETURNING by post().
    // effectiveGenerated supplies the default list.
    QStringList generated;
    bool generatedSet = false;

    bool memory = false;            // in-memory table: rows held here, never fetched
    std::vector<MemoryField> memoryFields;

    bool open = false;
    State state = State::Inactive;
    std::vector<ColumnMeta> cols;   // stored columns, then lookup columns
    int storedCount = 0;            // number of stored columns
    QHash<QString, int> index;      // upper-case name -> column
    QHash<QString, QString> displayFormats;   // upper-case name -> format
    QHash<QString, std::pair<ValueKind, int>> declaredKinds;   // upper-case name -> kind, scale
    // A computed column's kind as its window declared it (SQLite gives it none).
    void applyDeclaredKind(ColumnMeta& m) const {
        // Runs both when columns are built and from setFieldKind on an open dataset, so a kind
        // declared before or after open takes effect.
        const auto it = declaredKinds.constFind(m.name.toUpper());
        if (it != declaredKinds.cend()) {
            m.kind = it->first;
            m.scale = it->second;
        }
    }
    std::vector<LookupDef> lookups;
    RowStore store;
    std::vector<int> visible;       // visible row -> raw row
    int cur = -1;                   // visible row
    // Both flags are true on an empty set. next() sets eof when it cannot move, and prior() sets
    // bof.
    bool eof = true, bof = true;

    // Edit buffer of the current row (Edit / Insert).
    std::vector<QVariant> buffer;
    // modified[i] marks the columns setValue touched. An update writes and checks only those
    // columns.
    std::vector<bool> modified;
    // The raw row being edited or inserted, or -1. While editing, cell() serves this row from
    // buffer instead of the store.
    int editRaw = -1;
    int insertReturnRow = -1;       // row to return to when an insert is cancelled

    // filter applies only while filtered is true, and baseFilter applies whenever it is set. A row
    // is visible only if both pass, and both predicates receive the raw row number.
    std::function<bool(const Dataset&, int)> filter;
    bool filtered = false;
    std::function<bool(const Dataset&, int)> baseFilter;
    QString sortField;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;

    QPointer<Dataset> master;
    QList<QPair<QString, QString>> masterLinks;
    std::vector<QMetaObject::Connection> masterConns;
    // The parameter values last taken from the master, so a cursor move to a master row with equal
    // values does not re-run the query.
    QList<QVariant> lastMasterValues;

    QStringList tableColumns;       // columns of the update table, cached at the first write
    bool tableColumnsKnown = false;

    // Requires conn to be set.
    const Dialect& dialect() const { return conn->dialect(); }
    QVariant toWrite(int column) const;
    int rawOf(int visibleRow) const { return visible[size_t(visibleRow)]; }
    // Gives -1 when there is no current row, and cell() turns -1 into a null value.
    int currentRaw() const { return (cur >= 0 && cur < int(visible.size())) ? visible[size_t(cur)] : -1; }

    QVariant decode(int raw, int column) const;
    QVariant cell(int raw, int column) const;
    QVariant lookupValue(int raw, const ColumnMeta& c) const;
    void encodeRow(const std::vector<QVariant>& values, RowWriter& w) const;
    std::vector<QVariant> decodeRow(int raw) const;

    void setColumnsFromSqlite(sqlite3_stmt* st);
    void setColumnsFromRecord(const QSqlRecord& rec);
    void finishColumns();
    void fetch();
    void addLookupColumns();
    void fetchSqlite();
    void fetchGeneric();
    void rebuildVisible();
    void refilter();
    void sortVisible();
    void moveTo(int row, bool notify = true);
    void notifyScroll();
    void checkBrowse();
    void refreshFromMaster(bool force);
    const QStringList& updateColumns();
    QString effectiveUpdateTable() const;
    QStringList effectiveGenerated() const;
    void setState(State s);
    QVariant memoryValue(int column, const QVariant& v) const;
};

// A value as an in-memory column of its kind holds it.
QVariant Dataset::Impl::memoryValue(int column, const QVariant& v) const {
    if (!v.isValid() || v.isNull())
        return QVariant();
    // Coerces a posted value to its in-memory column's kind, because memory rows never pass
    // through a database that would do this.
    const MemoryField& f = memoryFields[size_t(column)];
    switch (f.kind) {
    // An Integer column parses text that toLongLong rejects as a double and truncates it, so
    // "12.7" becomes 12. Text that is no number at all becomes null.
    case ValueKind::Integer: {
        bool ok = false;
        const qlonglong i = v.toLongLong(&ok);
        if (ok)
            return QVariant(i);
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? QVariant(qlonglong(d)) : QVariant();
    }
    case ValueKind::Float: {
        if (v.userType() == qMetaTypeId<kp::Para>())
            return QVariant(v.value<kp::Para>().toDouble());
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
    }
    // A Numeric column gets a Para rounded to the column's scale, with the scale clamped to 0..4
    // decimals.
    case ValueKind::Numeric:
        return QVariant::fromValue(paraFromStored(v).rounded(std::clamp(f.scale, 0, 4)));
    // A Date column accepts a QDate, the date part of a QDateTime, ISO text in the first ten
    // characters, or dd.MM.yyyy text. Anything else becomes null.
    case ValueKind::Date:
        if (v.typeId() == QMetaType::QDate)
            return v;
        if (v.typeId() == QMetaType::QDateTime)
            return QVariant(v.toDateTime().date());
        {
            const QString t = v.toString().trimmed();
            QDate d = QDate::fromString(t.left(10), Qt::ISODate);
            if (!d.isValid())
                d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
            return d.isValid() ? QVariant(d) : QVariant();
        }
    // A QDate posted into a DateTime column becomes midnight of that day.
    case ValueKind::DateTime:
        if (v.typeId() == QMetaType::QDateTime)
            return v;
        if (v.typeId() == QMetaType::QDate)
            return QVariant(QDateTime(v.toDate(), QTime(0, 0)));
        return QVariant(QDateTime::fromString(v.toString().trimmed(), Qt::ISODate));
    // A Bool column is true only for "1" or "true" in any case. Other text, "yes" included, gives
    // false.
    case ValueKind::Bool:
        if (v.typeId() == QMetaType::Bool)
            return v;
        return QVariant(v.toString() == QLatin1String("1") || v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
    case ValueKind::Blob:
        return QVariant(v.toByteArray());
    // Text and other kinds store a QDate as dd.MM.yyyy. The text is cut to the field's size when
    // the size is positive, so size 3 turns "abcdef" into "abc".
    default: {
        QString t = v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd.MM.yyyy")) : v.toString();
        if (f.size > 0 && t.size() > f.size)
            t.truncate(f.size);
        return QVariant(t);
    }
    }
}

// Writes go to the explicit update table, else to the table given to setTable, else to the first
// identifier after FROM in the SQL. For "select a from ORDERS o join ..." this yields "ORDERS". No
// match gives an empty name, which updateColumns turns into an error.
QString Dataset::Impl::effectiveUpdateTable() const {
    if (!updateTable.isEmpty())
        return updateTable;
    if (!table.isEmpty())
        return table;
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = from.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Without an explicit list, a dataset keyed by a single ID column, in any case, treats ID as
// filled by the database. Any other key set has no generated columns.
QStringList Dataset::Impl::effectiveGenerated() const {
    if (generatedSet)
        return generated;
    if (keys.size() == 1 && keys.first().compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("ID")};
    return {};
}

// Amounts are rounded to their column's decimals before writing, on both engines (SQLite
// would otherwise keep every decimal the value has).
QVariant Dataset::Impl::toWrite(int column) const {
    const QVariant& v = buffer[size_t(column)];
    const ColumnMeta& m = cols[size_t(column)];
    // Only non-null Numeric columns change; values of every other kind go to the database exactly
    // as the buffer holds them.
    if (m.kind != ValueKind::Numeric || !v.isValid() || v.isNull())
        return v;
    // A Para, or a double converted through Para::fromDouble, is rounded by Para::rounded to the
    // column's scale, clamped to 0..4.
    if (v.userType() == qMetaTypeId<kp::Para>())
        return QVariant::fromValue(v.value<kp::Para>().rounded(std::clamp(m.scale, 0, 4)));
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QVariant::fromValue(kp::Para::fromDouble(v.toDouble()).rounded(std::clamp(m.scale, 0, 4)));
    // Any other type in a Numeric column, such as text, passes through unrounded.
    return v;
}

// stateChanged is emitted only on an actual change, so setting the same state again is silent.
void Dataset::Impl::setState(State s) {
    if (state == s)
        return;
    state = s;
    Q_EMIT q->stateChanged(s);
}

// Turns one stored cell into a QVariant from its tag, using the column's kind only where a tag
// alone is not enough. For example, an integer in a Bool column becomes a bool, and text in a Date
// column becomes a date.
QVariant Dataset::Impl::decode(int raw, int column) const {
    const char* p = store.cell(raw, column);
    const Cell c = readCell(p);
    const ColumnMeta& m = cols[size_t(column)];
    switch (c.tag) {
    case TNull: return QVariant();
    case TInt32: {
        qint32 v; std::memcpy(&v, c.p, 4);
        if (m.kind == ValueKind::Bool) return QVariant(v != 0);
        return QVariant(int(v));
    }
    case TInt64: { qint64 v; std::memcpy(&v, c.p, 8); return QVariant(qlonglong(v)); }
    case TDouble: { double v; std::memcpy(&v, c.p, 8); return QVariant(v); }
    case TBool: return QVariant(c.p[0] != 0);
    case TDate: { qint32 jd; std::memcpy(&jd, c.p, 4); return QVariant(QDate::fromJulianDay(jd)); }
    case TBlob: return QVariant(QByteArray(c.p, qsizetype(c.len)));
    case TText8: case TText32:
        // Without a connection, as in an in-memory table, date text is parsed here as ISO. With a
        // connection, the dialect decides how the engine's date text reads.
        if ((m.kind == ValueKind::Date || m.kind == ValueKind::DateTime) && !conn) {
            const QString t = QString::fromUtf8(c.p, qsizetype(c.len));
            if (m.kind == ValueKind::Date)
                return QVariant(QDate::fromString(t.left(10), Qt::ISODate));
            return QVariant(QDateTime::fromString(t, Qt::ISODate));
        }
        if (m.kind == ValueKind::Date || m.kind == ValueKind::DateTime)
            return dialect().fromDb(QVariant(QString::fromUtf8(c.p, qsizetype(c.len))), m.kind);
        // A computed column has no declared type: ISO date text is a date.
        if (m.kind == ValueKind::Unknown && looksLikeIsoDate(c.p, c.len)) {
            // The ten bytes were checked to be ASCII digits and dashes, so Latin-1 decoding gives
            // the same text. A shape-valid but impossible date falls through to plain text.
            const QDate d = QDate::fromString(QString::fromLatin1(c.p, 10), Qt::ISODate);
            if (d.isValid())
                return QVariant(d);
        }
        return QVariant(QString::fromUtf8(c.p, qsizetype(c.len)));
    }
    return QVariant();
}

// Finds the lookup's definition by name; the last definition with that name wins. It then reads
// this row's key and answers from a cache of the source, which is built on first use after each
// invalidation.
QVariant Dataset::Impl::lookupValue(int raw, const ColumnMeta& c) const {
    const LookupDef* def = nullptr;
    for (const auto& l : lookups)
        if (l.name == c.name)
            def = &l;
    if (!def)
        return QVariant();
    // A key column missing from this dataset, or a null key, gives null whatever the miss mode.
    const int kf = index.value(upperKey(c.keyField), -1);
    if (kf < 0)
        return QVariant();
    const QVariant key = cell(raw, kf);
    if (!key.isValid() || key.isNull())
        return QVariant();
    const QVariant missing = def->miss == LookupMiss::Key ? key : QVariant();
    if (!c.source || !c.source->isOpen())
        return missing;
    // The cache covers every stored row of the source, not only its visible rows, and on duplicate
    // keys the first row wins. Source rows are read through cell(), so a source row under edit
    // contributes its buffered values.
    if (!def->cacheValid) {
        def->cache.clear();
        Dataset* src = c.source;
        const int k = src->fieldIndex(c.sourceKey);
        const int r = src->fieldIndex(c.resultField);
        if (k >= 0 && r >= 0) {
            const int n = src->d->store.size();
            for (int i = 0; i < n; ++i) {
                const QString key = keyText(src->d->cell(i, k));
                if (!def->cache.contains(key))
                    def->cache.insert(key, src->d->cell(i, r));
            }
        }
        def->cacheValid = true;
    }
    // Keys match by keyText, so an int key 5 finds a source key stored as 5.0 or "5".
    const auto found = def->cache.constFind(keyText(key));
    return found == def->cache.cend() ? missing : *found;
}

// The single read path for values. A lookup column is computed, the row being edited or inserted
// comes from the edit buffer, and every other cell is decoded from the store. An out-of-range row
// or column gives null.
QVariant Dataset::Impl::cell(int raw, int column) const {
    if (raw < 0 || column < 0 || column >= int(cols.size()))
        return QVariant();
    const ColumnMeta& m = cols[size_t(column)];
    if (m.lookup)
        return lookupValue(raw, m);
    if ((state == State::Edit || state == State::Insert) && raw == editRaw)
        return buffer[size_t(column)];
    return decode(raw, column);
}

// Decodes stored columns only; lookup columns are never part of a row's bytes.
std::vector<QVariant> Dataset::Impl::decodeRow(int raw) const {
    std::vector<QVariant> out(static_cast<size_t>(storedCount));
    for (int i = 0; i < storedCount; ++i)
        out[size_t(i)] = decode(raw, i);
    return out;
}

// Encodes in column order, the order decode walks when it skips cells.
void Dataset::Impl::encodeRow(const std::vector<QVariant>& values, RowWriter& w) const {
    w.clear();
    for (int i = 0; i < storedCount; ++i)
        w.variant(values[size_t(i)]);
}

void Dataset::Impl::finishColumns() {
    // Two result columns of one name (a join): the later ones get "_1", "_2", as readers expect.
    index.clear();
    // Example: columns ID, ID_1, ID become ID, ID_1, ID_2, because the counter keeps rising until
    // the name is free. Lookup columns pass through here too, so a lookup named like a stored
    // column gets a suffix.
    for (int i = 0; i < int(cols.size()); ++i) {
        QString name = cols[size_t(i)].name;
        QString key = upperKey(name);
        int n = 0;
        while (index.contains(key)) {
            name = cols[size_t(i)].name + QStringLiteral("_%1").arg(++n);
            key = upperKey(name);
        }
        cols[size_t(i)].name = name;
        index.insert(key, i);
    }
}

// Each kind comes from the column's declared type. An expression column has no declared type, so
// it gets what kindFromDeclaredType gives an empty string, unless setFieldKind declared a kind for
// it.
void Dataset::Impl::setColumnsFromSqlite(sqlite3_stmt* st) {
    cols.clear();
    const int n = sqlite3_column_count(st);
    storedCount = n;
    for (int i = 0; i < n; ++i) {
        ColumnMeta m;
        m.name = QString::fromUtf8(sqlite3_column_name(st, i));
        const char* decl = sqlite3_column_decltype(st, i);
        m.kind = Dialect::kindFromDeclaredType(decl ? QString::fromUtf8(decl) : QString(), &m.scale);
        applyDeclaredKind(m);
        cols.push_back(m);
    }
}

void Dataset::Impl::setColumnsFromRecord(const QSqlRecord& rec) {
    cols.clear();
    storedCount = rec.count();
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        ColumnMeta m;
        // PostgreSQL folds unquoted names to lower case; the program writes them upper-case.
        m.name = conn->engine() == Engine::Postgres ? f.name().toUpper() : f.name();
        // The kind follows the Qt type the driver reports for the column.
        switch (f.metaType().id()) {
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::UInt:
        case QMetaType::ULongLong:
            m.kind = ValueKind::Integer; break;
        case QMetaType::Double:
            if (f.typeID() == 1700) { // numeric
                m.kind = ValueKind::Numeric;
                // A negative precision means it is unknown, and the scale then falls back to 4
                // decimals.
                m.scale = f.precision() >= 0 ? f.precision() : 4;
            } else {
                m.kind = ValueKind::Float;
            }
            break;
        case QMetaType::QDate: m.kind = ValueKind::Date; break;
        case QMetaType::QDateTime: m.kind = ValueKind::DateTime; break;
        case QMetaType::QByteArray: m.kind = ValueKind::Blob; break;
        case QMetaType::Bool: m.kind = ValueKind::Bool; break;
        case QMetaType::QString: m.kind = ValueKind::Text; break;
        default: m.kind = ValueKind::Unknown; break;
        }
        applyDeclaredKind(m);
        cols.push_back(m);
    }
}

// Reads rows straight from SQLite when the Qt driver exposes its sqlite3 handle. Otherwise it
// falls back to the generic QSqlQuery path.
void Dataset::Impl::fetchSqlite() {
    QSqlDatabase& db = conn->database();
    // The driver handle comes as a QVariant, which is unwrapped only when its type name is
    // "sqlite3*".
    const QVariant h = db.driver()->handle();
    sqlite3* handle = (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        ? *static_cast<sqlite3* const*>(h.constData()) : nullptr;
    if (!handle) {
        fetchGeneric();
        return;
    }
    SqliteStmt st;
    conn->countStatement();
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &st.s, nullptr) != SQLITE_OK || !st.s)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(handle)), sql);
    const Dialect& dl = dialect();
    const int nParams = sqlite3_bind_parameter_count(st.s);
    // SQLite numbers parameters from 1. Only named parameters are bound: the name without its
    // first character (the prefix) is looked up in params. A positional "?" has no name, so it
    // stays unbound, which SQLite treats as NULL.
    for (int i = 1; i <= nParams; ++i) {
        const char* pname = sqlite3_bind_parameter_name(st.s, i);
        if (!pname)
            continue;
        // Values pass through the dialect's toDb first, so types such as dates reach the engine in
        // its own form before the switch below picks a bind call.
        const QVariant v = dl.toDb(params.value(QString::fromUtf8(pname + 1)));
        int rc = SQLITE_OK;
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(st.s, i);
        } else {
            switch (v.typeId()) {
            case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::Short:
            // A Bool binds as the integer 0 or 1.
            case QMetaType::Long: case QMetaType::ULongLong: case QMetaType::Bool:
                rc = sqlite3_bind_int64(st.s, i, v.toLongLong()); break;
            case QMetaType::Double: case QMetaType::Float:
                rc = sqlite3_bind_double(st.s, i, v.toDouble()); break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because b is
                // destroyed at the end of this block.
                rc = sqlite3_bind_blob(st.s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray b = v.toString().toUtf8();
                rc = sqlite3_bind_text(st.s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(handle)), sql);
    }
    // Columns are read from the prepared statement before the first step. The declared types are
    // already available then, and the row loop needs storedCount.
    setColumnsFromSqlite(st.s);
    RowWriter w;
    const int n = storedCount;
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        w.clear();
        for (int i = 0; i < n; ++i) {
            // Each cell is encoded from the storage class of that value, not from the column's
            // declared type, so one column may hold integers in some rows and text in others.
            // decode applies the column's kind when reading.
            switch (sqlite3_column_type(st.s, i)) {
            case SQLITE_INTEGER: w.integer(sqlite3_column_int64(st.s, i)); break;
            case SQLITE_FLOAT: w.real(sqlite3_column_double(st.s, i)); break;
            case SQLITE_TEXT: {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.s, i));
                // The byte count is taken after the text pointer, so it measures that same UTF-8
                // text.
                w.text(t, sqlite3_column_bytes(st.s, i));
                break;
            }
            case SQLITE_BLOB: {
                const void* b = sqlite3_column_blob(st.s, i);
                w.blob(b, sqlite3_column_bytes(st.s, i));
                break;
            }
            default: w.null(); break;
            }
        }
        store.append(w.bytes());
    }
    // Any result other than SQLITE_DONE after the last row is an error. The rows already appended
    // stay in the store until the catch in open() or requery() clears it.
    if (rc != SQLITE_DONE)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(handle)), sql);
}

// Every value passes through RowWriter::variant, so a driver's Double becomes TDouble and a QDate
// becomes TDate.
void Dataset::Impl::fetchGeneric() {
    QSqlQuery query = conn->select(sql, params);
    setColumnsFromRecord(query.record());
    RowWriter w;
    const int n = storedCount;
    while (query.next()) {
        w.clear();
        for (int i = 0; i < n; ++i)
            w.variant(query.value(i));
        store.append(w.bytes());
    }
    // Releases the query's result before the QSqlQuery leaves scope.
    query.finish();
}

// Rebuilds columns and rows. An in-memory table only rebuilds its columns from memoryFields and
// starts with no rows.
void Dataset::Impl::fetch() {
    if (memory) {
        store.clear();
        cols.clear();
        for (const MemoryField& f : memoryFields) {
            ColumnMeta m;
            m.name = f.name;
            m.kind = f.kind;
            m.scale = f.scale;
            cols.push_back(m);
        }
        storedCount = int(cols.size());
        addLookupColumns();
        return;
    }
    if (!conn)
        throw DbError(QStringLiteral("The dataset has no connection."), sql);
    if (sql.trimmed().isEmpty())
        throw DbError(QStringLiteral("The dataset has no SQL text."));
    if (!conn->isOpen())
        throw DbError(QStringLiteral("The connection is not open."), sql);
    // The store is cleared only after the checks above pass, so a failed check throws before any
    // rows are touched here.
    store.clear();
    if (conn->engine() == Engine::Sqlite)
        fetchSqlite();
    else
        fetchGeneric();
    addLookupColumns();
}

// Lookup columns follow the stored ones.
void Dataset::Impl::addLookupColumns() {
    // Every lookup is added again after each fetch and its cache is invalidated, because the
    // stored columns and rows it was built against have just been replaced. finishColumns then
    // indexes all the columns.
    for (const auto& l : lookups) {
        ColumnMeta m;
        m.name = l.name;
        m.lookup = true;
        m.source = l.source;
        m.keyField = l.keyField;
        m.sourceKey = l.sourceKey;
        m.resultField = l.resultField;
        cols.push_back(m);
        l.cacheValid = false;
    }
    finishColumns();
}

// Recomputes visible from every stored row in raw order, applies the filters and sorts the result.
// Placing the cursor is left to the caller.
void Dataset::Impl::rebuildVisible() {
    const int n = store.size();
    visible.clear();
    visible.reserve(size_t(n));
    const bool useFilter = filtered && filter;
    for (int i = 0; i < n; ++i)
        if ((!baseFilter || baseFilter(*q, i)) && (!useFilter || filter(*q, i)))
            visible.push_back(i);
    sortVisible();
}

// Reorders visible by sortField. Nothing happens when no sort field is set, when the field is
// unknown, or when fewer than two rows are visible, so those rows keep raw order.
void Dataset::Impl::sortVisible() {
    const int c = sortField.isEmpty() ? -1 : int(index.value(sortField.toUpper(), -1));
    if (c < 0 || visible.size() < 2)
        return;
    ValueKind kind = cols[size_t(c)].kind;
    // A computed column that SQLite gave no type: numbers sort as numbers and dates as dates,
    // not as their text ("100" before "20").
    if (kind == ValueKind::Unknown) {
        bool numbers = true, dates = true, any = false;
        // The scan stops once both guesses have failed. Null cells are ignored, and an all-null
        // column keeps kind Unknown and sorts as text.
        for (size_t i = 0; i < visible.size() && (numbers || dates); ++i) {
            const QVariant v = cell(visible[i], c);
            if (!v.isValid() || v.isNull())
                continue;
            any = true;
            const int t = v.typeId();
            // Only int, long long and double count as numbers, so a column that mixes these still
            // sorts numerically.
            numbers = numbers && (t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double);
            dates = dates && t == QMetaType::QDate;
        }
        if (any && numbers)
            kind = ValueKind::Numeric;
        else if (any && dates)
            kind = ValueKind::Date;
    }
    // Descending order swaps the comparator's arguments. Because the sort is stable, rows with
    // equal keys keep raw order in both directions.
    const bool desc = sortOrder == Qt::DescendingOrder;
    // One key per visible row, computed once; text compares by its collation key.
    std::vector<int> pos(visible.size());
    for (size_t i = 0; i < pos.size(); ++i)
        pos[i] = int(i);
    // Sorts positions rather than raw numbers, so the key vectors can be indexed by position, then
    // rewrites visible in the sorted order.
    auto finish = [&](auto less) {
        std::stable_sort(pos.begin(), pos.end(), [&](int a, int b) { return desc ? less(b, a) : less(a, b); });
        std::vector<int> sorted(visible.size());
        for (size_t i = 0; i < pos.size(); ++i)
            sorted[i] = visible[size_t(pos[i])];
        visible.swap(sorted);
    };
    // Numbers and booleans sort as Para amounts built by Para::fromVariant. Nulls come first in
    // ascending order and last in descending order.
    if (kind == ValueKind::Integer || kind == ValueKind::Float || kind == ValueKind::Numeric
        || kind == ValueKind::Bool) {
        std::vector<std::pair<bool, kp::Para>> keys(visible.size());
        for (size_t i = 0; i < keys.size(); ++i) {
            const QVariant v = cell(visible[i], c);
            keys[i] = {v.isNull() || !v.isValid(), v.isNull() ? kp::Para() : kp::Para::fromVariant(v)};
        }
        finish([&](int a, int b) {
            const auto& x = keys[size_t(a)];
            const auto& y = keys[size_t(b)];
            if (x.first != y.first)
                return x.first;
            return !x.first && x.second < y.second;
        });
    } else if (kind == ValueKind::Date || kind == ValueKind::DateTime) {
        std::vector<QDateTime> keys(visible.size());
        for (size_t i = 0; i < keys.size(); ++i) {
            const QVariant v = cell(visible[i], c);
            keys[i] = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
        }
        finish([&](int a, int b) {
            const QDateTime& x = keys[size_t(a)];
            const QDateTime& y = keys[size_t(b)];
            if (x.isValid() != y.isValid())
                return !x.isValid();
            return x.isValid() && x < y;
        });
    } else {
        // A list repeats few texts many times: each distinct text gets one collation key and
        // a rank in collation order (equal keys, equal rank), and the rows sort by rank.
        QHash<QString, int> distinct;
        std::vector<int> text(visible.size());
        QStringList texts;
        for (size_t i = 0; i < visible.size(); ++i) {
            const QString t = cell(visible[i], c).toString();
            auto it = distinct.constFind(t);
            if (it == distinct.constEnd()) {
                it = distinct.insert(t, int(texts.size()));
                texts << t;
            }
            text[i] = *it;
        }
        // Texts compare without case under Turkish collation, with digits compared as characters,
        // so "item10" sorts before "item9".
        QCollator coll(QLocale(QLocale::Turkish, QLocale::Turkey));
        coll.setCaseSensitivity(Qt::CaseInsensitive);
        coll.setNumericMode(false);
        std::vector<QCollatorSortKey> keys;
        keys.reserve(size_t(texts.size()));
        for (const QString& t : std::as_const(texts))
            keys.push_back(coll.sortKey(t));
        std::vector<int> byKey(keys.size());
        for (size_t i = 0; i < byKey.size(); ++i)
            byKey[i] = int(i);
        std::sort(byKey.begin(), byKey.end(), [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
        std::vector<int> rank(keys.size());
        // Ranks rise only where adjacent keys in collation order differ. Texts "b", "A", "a" get
        // ranks 1, 0, 0 when the collator finds "A" and "a" equal.
        for (size_t k = 0, r = 0; k < byKey.size(); ++k) {
            if (k > 0 && keys[size_t(byKey[k - 1])].compare(keys[size_t(byKey[k])]) != 0)
                ++r;
            rank[size_t(byKey[k])] = int(r);
        }
        // Rows of equal rank keep their existing order, because finish uses a stable sort.
        finish([&](int a, int b) { return rank[size_t(text[size_t(a)])] < rank[size_t(text[size_t(b)])]; });
    }
}

// Clamps the target to the visible range, so moving to a row past the end lands on the last row.
// An empty set puts the cursor at -1 with eof and bof both set; otherwise both are cleared, even
// at the ends.
void Dataset::Impl::moveTo(int row, bool notify) {
    const int n = int(visible.size());
    if (n == 0) {
        cur = -1;
        eof = bof = true;
    } else {
        cur = std::clamp(row, 0, n - 1);
        eof = bof = false;
    }
    if (notify)
        notifyScroll();
}

// Every cursor change reaches both the signal, which detail datasets listen to, and the
// afterScroll callback.
void Dataset::Impl::notifyScroll() {
    Q_EMIT q->currentRowChanged(cur);
    if (q->afterScroll)
        q->afterScroll(*q);
}

// Navigation and re-reads first post any pending edit or insert. An error from post propagates and
// stops the navigation.
void Dataset::Impl::checkBrowse() {
    if (state == State::Edit || state == State::Insert)
        q->post();
}

// Re-reads this detail when the master's linked values differ from those used last. force skips
// the comparison. A link whose master field is missing, or a master that is closed or empty,
// supplies null.
void Dataset::Impl::refreshFromMaster(bool force) {
    if (!master || !open)
        return;
    QList<QVariant> values;
    const bool has = master->isOpen() && !master->isEmpty();
    for (const auto& link : masterLinks)
        values << (has && master->hasField(link.second) ? master->value(link.second) : QVariant());
    if (!force && values.size() == lastMasterValues.size()) {
        bool same = true;
        for (int i = 0; i < values.size(); ++i)
            same = same && sameValue(values[i], lastMasterValues[i], false)
                && values[i].isNull() == lastMasterValues[i].isNull();
        if (same)
            return;
    }
    // The new values become the query's parameters even when no query follows.
    for (int i = 0; i < masterLinks.size(); ++i)
        params.set(masterLinks[i].first, values[i]);
    lastMasterValues = values;
    // A closed master has no row, so its details hold none: no query, and they keep their
    // columns (a grid on them keeps its layout) until the master opens again.
    if (!master->isOpen() && state == State::Browse) {
        q->emptyTable();
        return;
    }
    // requery posts a pending edit first, then fetches again.
    q->requery();
}

// Asks the dialect once for the update table's columns and caches them; setSql, setConnection and
// setUpdateTable reset the cache. post and remove test names with contains(name.toUpper()), so a
// column matches only if the list holds it in upper case.
const QStringList& Dataset::Impl::updateColumns() {
    if (!tableColumnsKnown) {
        const QString t = effectiveUpdateTable();
        if (t.isEmpty())
            throw DbError(QStringLiteral("The dataset has no table to write to."), sql);
        tableColumns = dialect().columns(*conn, t);
        if (tableColumns.isEmpty())
            throw DbError(QStringLiteral("The table %1 does not exist.").arg(t), sql);
        tableColumnsKnown = true;
    }
    return tableColumns;
}

// ---- Field ----------------------------------------------------------------------------------

QString Field::name() const { return ds_->d->cols[size_t(index_)].name; }
// A Field reads through the dataset's current row on every call, so a Field kept across navigation
// reads the new row.
QVariant Field::value() const { return ds_->d->cell(ds_->d->currentRaw(), index_); }
bool Field::isNull() const { const QVariant v = value(); return !v.isValid() || v.isNull(); }
QString Field::asString() const {
    const QVariant v = value();
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    return v.toString();
}
// Nulls read as 0 and booleans as 0 or 1. Text that toLongLong rejects is parsed as a double and
// truncated, so "12.9" gives 12, and text that does not parse gives 0.
qint64 Field::asInt64() const {
    const QVariant v = value();
    if (!v.isValid() || v.isNull())
        return 0;
    bool ok = false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    qint64 i = v.toLongLong(&ok);
    if (ok)
        return i;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? qint64(d) : 0;
}
int Field::asInt() const { return int(asInt64()); }
// Null and unconvertible values give 0.0.
double Field::asDouble() const {
    const QVariant v = value();
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0.0;
}
// Uses paraFromStored, so amounts stored as text, such as "12.50", are read without going through
// a double.
kp::Para Field::asPara() const { return paraFromStored(value()); }
// Text gives a date only from ISO form in its first ten characters. Other types, null included,
// give an invalid QDate.
QDate Field::asDate() const {
    const QVariant v = value();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QString)
        return QDate::fromString(v.toString().left(10), Qt::ISODate);
    return QDate();
}
QDateTime Field::asDateTime() const {
    const QVariant v = value();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    // Date-time text is parsed by the dialect when there is a connection, and as ISO otherwise.
    if (v.typeId() == QMetaType::QString)
        return ds_->d->conn ? ds_->d->dialect().fromDb(v, ValueKind::DateTime).toDateTime()
                            : QDateTime::fromString(v.toString(), Qt::ISODate);
    return QDateTime();
}
// Text "true" in any case, or any non-zero number, is true. "false", "yes" and empty text are
// false.
bool Field::asBool() const {
    const QVariant v = value();
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString s = v.toString().trimmed();
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok && d != 0.0;
}

// ---- Dataset ----------------------------------------------------------------------------------

Dataset::Dataset(Connection* conn, QObject* parent) : QObject(parent), d(std::make_unique<Impl>()) {
    d->q = this;
    d->conn = conn;
}

// The master connections are cut here because their lambdas dereference d, which is destroyed
// before the QObject base disconnects anything.
Dataset::~Dataset() {
    for (auto& c : d->masterConns)
        QObject::disconnect(c);
}

// Changing the connection closes the dataset and forgets the cached table columns, which belong to
// the old database.
void Dataset::setConnection(Connection* conn) {
    if (d->conn == conn)
        return;
    close();
    d->conn = conn;
    d->tableColumnsKnown = false;
}
Connection* Dataset::connection() const { return d->conn; }

// New SQL closes the dataset and clears table, so effectiveUpdateTable falls back to parsing FROM
// unless setTable follows.
void Dataset::setSql(const QString& sql) {
    close();
    d->sql = sql;
    d->table.clear();
    d->tableColumnsKnown = false;
}
QString Dataset::sql() const { return d->sql; }
// setSql clears table, which is why table is assigned after that call.
void Dataset::setTable(const QString& table) {
    setSql(QStringLiteral("SELECT * FROM ") + table);
    d->table = table;
}
// A changed parameter takes effect at the next open or requery; nothing is re-read here.
void Dataset::setParam(const QString& name, const QVariant& value) { d->params.set(name, value); }
void Dataset::clearParams() { d->params = Params(); }
Params& Dataset::params() { return d->params; }

void Dataset::setUpdateTable(const QString& table) { d->updateTable = table; d->tableColumnsKnown = false; }
QString Dataset::updateTable() const { return d->effectiveUpdateTable(); }
void Dataset::setKeyFields(const QStringList& keys) { d->keys = keys; d->keysSet = true; }
QStringList Dataset::keyFields() const { return d->keys; }
void Dataset::setGeneratedFields(const QStringList& fields) { d->generated = fields; d->generatedSet = true; }

// Turns the dataset into an in-memory table: no rows are fetched, and post and remove change only
// the store. It starts with no key fields, so refresh() has no key to find its row by.
void Dataset::setMemoryFields(const QList<MemoryField>& fields) {
    close();
    d->memory = true;
    d->memoryFields.assign(fields.begin(), fields.end());
    d->keys.clear();
    d->keysSet = true;
}

bool Dataset::isMemory() const { return d->memory; }

// Drops every row without querying and keeps the columns. A closed dataset is opened instead,
// which runs its query unless it is in memory.
void Dataset::emptyTable() {
    if (!d->open) {
        open();
        return;
    }
    if (d->state == State::Edit || d->state == State::Insert)
        cancel();
    d->store.clear();
    d->rebuildVisible();
    d->moveTo(0, false);
    Q_EMIT rowsReset();
    Q_EMIT currentRowChanged(d->cur);
}

void Dataset::open() {
    if (d->open)
        return;
    // Opening a detail first copies the master's current linked values into params and
    // lastMasterValues, so a later master signal carrying the same values does not query again.
    if (d->master) {
        // Parameters from the master's current row.
        d->lastMasterValues.clear();
        const bool has = d->master->isOpen() && !d->master->isEmpty();
        for (const auto& link : d->masterLinks) {
            const QVariant v = has && d->master->hasField(link.second) ? d->master->value(link.second) : QVariant();
            d->params.set(link.first, v);
            d->lastMasterValues << v;
        }
    }
    // On failure, the columns and rows are cleared so no half-read result is visible, the dataset
    // stays closed, and the error propagates.
    try {
        d->fetch();
    } catch (...) {
        d->store.clear();
        d->cols.clear();
        d->index.clear();
        throw;
    }
    // The dataset counts as open before the rows are filtered and the signals go out, so handlers
    // reached from them find it open.
    d->open = true;
    d->rebuildVisible();
    d->setState(State::Browse);
    d->moveTo(0, false);
    Q_EMIT rowsReset();
    Q_EMIT opened();
    Q_EMIT currentRowChanged(d->cur);
    if (afterOpen)
        afterOpen(*this);
    if (afterScroll)
        afterScroll(*this);
}

// A pending edit is cancelled, not posted, before rows and columns are dropped. Parameters,
// filters, sorting, lookups and declared kinds remain for the next open.
void Dataset::close() {
    if (!d->open)
        return;
    if (d->state == State::Edit || d->state == State::Insert)
        cancel();
    d->open = false;
    d->store.clear();
    d->cols.clear();
    d->index.clear();
    d->visible.clear();
    d->cur = -1;
    d->eof = d->bof = true;
    d->setState(State::Inactive);
    Q_EMIT rowsReset();
    Q_EMIT closedSignal();
}

bool Dataset::isOpen() const { return d->open; }

// On an open dataset, it posts pending edits, fetches again, reapplies filter and sort, and
// returns to the first row. Unlike refresh(), it does not keep the position.
void Dataset::requery() {
    if (!d->open) {
        open();
        return;
    }
    d->checkBrowse();
    // Keep the columns of a failed requery out of reach: on error the dataset is closed. An
    // in-memory table holds its rows itself: nothing to fetch.
    try {
        if (!d->memory)
            d->fetch();
    } catch (...) {
        d->open = false;
        d->store.clear();
        d->cols.clear();
        d->index.clear();
        d->visible.clear();
        d->cur = -1;
        d->setState(State::Inactive);
        Q_EMIT rowsReset();
        Q_EMIT closedSignal();
        throw;
    }
    d->rebuildVisible();
    d->moveTo(0, false);
    Q_EMIT rowsReset();
    Q_EMIT currentRowChanged(d->cur);
    if (afterOpen)
        afterOpen(*this);
    if (afterScroll)
        afterScroll(*this);
}

Dataset::State Dataset::state() const { return d->state; }

int Dataset::recordCount() const { return int(d->visible.size()); }
bool Dataset::isEmpty() const { return d->visible.empty(); }

// notifyScroll fires only if the cursor actually moved, but bof is set either way.
bool Dataset::first() {
    d->checkBrowse();
    if (d->visible.empty()) {
        d->eof = d->bof = true;
        return false;
    }
    const bool moved = d->cur != 0;
    d->cur = 0;
    d->eof = false;
    d->bof = true;
    if (moved)
        d->notifyScroll();
    return true;
}

// Unlike moveTo, this sets eof while the last row is still current, just as first() sets bof.
bool Dataset::last() {
    d->checkBrowse();
    const int n = recordCount();
    if (n == 0) {
        d->eof = d->bof = true;
        return false;
    }
    const bool moved = d->cur != n - 1;
    d->cur = n - 1;
    d->eof = true;
    d->bof = false;
    if (moved)
        d->notifyScroll();
    return true;
}

// On the last row, it sets eof and returns false without moving or notifying. bof is cleared even
// then.
bool Dataset::next() {
    d->checkBrowse();
    const int n = recordCount();
    d->bof = false;
    if (d->cur + 1 >= n) {
        d->eof = true;
        return false;
    }
    ++d->cur;
    d->eof = false;
    d->notifyScroll();
    return true;
}

// On the first row, it sets bof and returns false without moving. eof is cleared either way.
bool Dataset::prior() {
    d->checkBrowse();
    d->eof = false;
    if (d->cur <= 0) {
        d->bof = true;
        return false;
    }
    --d->cur;
    d->bof = false;
    d->notifyScroll();
    return true;
}

bool Dataset::eof() const { return d->eof; }
bool Dataset::bof() const { return d->bof; }
int Dataset::recNo() const { return d->cur; }

// An out-of-range row is refused without any change. Setting the current row again only clears eof
// and bof, without posting or notifying.
bool Dataset::setRecNo(int row) {
    if (row < 0 || row >= recordCount())
        return false;
    if (row == d->cur) {
        d->eof = d->bof = false;
        return true;
    }
    d->checkBrowse();
    d->moveTo(row);
    return true;
}

int Dataset::fieldCount() const { return int(d->cols.size()); }
QStringList Dataset::fieldNames() const {
    QStringList out;
    for (const auto& c : d->cols)
        out << c.name;
    return out;
}
// Names are looked up in upper case, and this includes suffixed names such as ID_1.
int Dataset::fieldIndex(const QString& name) const { return d->index.value(upperKey(name), -1); }
bool Dataset::hasField(const QString& name) const { return fieldIndex(name) >= 0; }

// A lookup column reports the kind of its source's result column, so it follows the source's
// current columns. A lookup whose source is gone reports its own kind, which is never set and
// stays Unknown.
ValueKind Dataset::fieldKind(int index) const {
    if (index < 0 || index >= fieldCount())
        return ValueKind::Unknown;
    const ColumnMeta& m = d->cols[size_t(index)];
    if (m.lookup && m.source) {
        const int i = m.source->fieldIndex(m.resultField);
        return i >= 0 ? m.source->fieldKind(i) : ValueKind::Unknown;
    }
    return m.kind;
}

int Dataset::fieldScale(int index) const {
    if (index < 0 || index >= fieldCount())
        return 0;
    const ColumnMeta& m = d->cols[size_t(index)];
    if (m.lookup && m.source) {
        const int i = m.source->fieldIndex(m.resultField);
        return i >= 0 ? m.source->fieldScale(i) : 0;
    }
    return m.scale;
}

// Stored by upper-case name and applied at once to open columns, and again at every fetch. Lookup
// columns are skipped because their kind comes from the source.
void Dataset::setFieldKind(const QString& field, ValueKind kind, int scale) {
    d->declaredKinds.insert(field.toUpper(), {kind, scale});
    for (ColumnMeta& m : d->cols)
        if (!m.lookup)
            d->applyDeclaredKind(m);
}

// An empty format removes the field's entry.
void Dataset::setDisplayFormat(const QString& field, const QString& format) {
    if (format.isEmpty())
        d->displayFormats.remove(field.toUpper());
    else
        d->displayFormats.insert(field.toUpper(), format);
}

QString Dataset::displayFormat(int index) const {
    if (index < 0 || index >= fieldCount() || d->displayFormats.isEmpty())
        return QString();
    return d->displayFormats.value(d->cols[size_t(index)].name.toUpper());
}

bool Dataset::isLookupField(int index) const {
    return index >= 0 && index < fieldCount() && d->cols[size_t(index)].lookup;
}

QString Dataset::lookupKeyField(int index) const {
    return isLookupField(index) ? d->cols[size_t(index)].keyField : QString();
}

// An unknown name throws DbError, while value(row, column) with bad indexes returns null.
Field Dataset::field(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("Field '%1' not found.").arg(name), d->sql);
    return Field(this, i);
}

Field Dataset::field(int index) const {
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("Field %1 not found.").arg(index), d->sql);
    return Field(this, index);
}

QVariant Dataset::value(const QString& name) const { return field(name).value(); }

// row is a visible position, so it follows the filter and the sort.
QVariant Dataset::value(int row, int column) const {
    if (row < 0 || row >= recordCount())
        return QVariant();
    return d->cell(d->rawOf(row), column);
}

int Dataset::rawRecordCount() const { return int(d->store.size()); }

// Raw rows ignore the filter and the sort and count every stored row, the pending insert's
// placeholder included.
QVariant Dataset::rawValue(int rawRow, int column) const {
    if (rawRow < 0 || rawRow >= d->store.size())
        return QVariant();
    return d->cell(rawRow, column);
}

// Scans the visible rows from the top, not from the current row, and moves to the first match by
// sameValue, so 5 matches "5" and 5.0. Pending edits are posted first. With no match, the cursor
// stays put and false is returned.
bool Dataset::locate(const QString& fieldName, const QVariant& value, bool caseInsensitive) {
    const int c = fieldIndex(fieldName);
    if (c < 0)
        throw DbError(QStringLiteral("Field '%1' not found.").arg(fieldName), d->sql);
    d->checkBrowse();
    const int n = recordCount();
    for (int r = 0; r < n; ++r) {
        if (sameValue(d->cell(d->rawOf(r), c), value, caseInsensitive)) {
            if (r != d->cur)
                d->moveTo(r);
            d->eof = d->bof = false;
            return true;
        }
    }
    return false;
}

// Re-reads, then returns to the row whose key fields hold the values the current row had; key
// fields missing from the dataset are skipped. If that row is gone, or there is no key, the cursor
// stays where requery put it, on the first row.
void Dataset::refresh() {
    if (!d->open || isEmpty()) {
        requery();
        return;
    }
    // Posting first means a new row's database-generated key is already in the store when the key
    // is captured.
    d->checkBrowse();
    std::vector<std::pair<int, QVariant>> key;
    for (const QString& k : d->keys) {
        const int c = fieldIndex(k);
        if (c >= 0)
            key.emplace_back(c, d->cell(d->currentRaw(), c));
    }
    requery();
    if (key.empty())
        return;
    const int n = recordCount();
    for (int r = 0; r < n; ++r) {
        const int raw = d->rawOf(r);
        if (std::all_of(key.cbegin(), key.cend(),
                        [&](const auto& k) { return sameValue(d->cell(raw, k.first), k.second, false); })) {
            if (r != d->cur)
                d->moveTo(r);
            return;
        }
    }
}

// ---- editing ----------------------------------------------------------------------------------

void Dataset::edit() {
    if (!d->open)
        throw DbError(QStringLiteral("The dataset is not open."), d->sql);
    // A repeated call while editing keeps the current buffer.
    if (d->state == State::Edit || d->state == State::Insert)
        return;
    if (isEmpty()) { // as an edit of an empty dataset always has: it inserts
        append();
        return;
    }
    d->editRaw = d->currentRaw();
    // The buffer starts as the stored values, so columns that are not modified still read their
    // old values through cell().
    d->buffer = d->decodeRow(d->editRaw);
    d->modified.assign(size_t(d->storedCount), false);
    d->setState(State::Edit);
}

void Dataset::append() {
    if (!d->open)
        throw DbError(QStringLiteral("The dataset is not open."), d->sql);
    d->checkBrowse();
    // A placeholder row at the end, shown while the insert is pending.
    RowWriter w;
    for (int i = 0; i < d->storedCount; ++i)
        w.null();
    d->store.append(w.bytes());
    // Remembers the visible row to return to if the insert is cancelled; -1 on an empty set, in
    // which case cancel returns to row 0.
    d->insertReturnRow = d->cur;
    d->editRaw = d->store.size() - 1;
    // The placeholder goes after the sorted rows and is neither filtered nor sorted until the next
    // rebuild.
    d->visible.push_back(d->editRaw);
    d->buffer.assign(size_t(d->storedCount), QVariant());
    d->modified.assign(size_t(d->storedCount), false);
    // The state becomes Insert before moveTo notifies, so scroll handlers already see the insert.
    d->setState(State::Insert);
    const int row = recordCount() - 1;
    Q_EMIT rowInserted(row);
    d->moveTo(row);
    // An exception from onNewRecord undoes the insert before it propagates.
    if (onNewRecord) {
        try {
            onNewRecord(*this);
        } catch (...) {
            cancel();
            throw;
        }
    }
}

// Only stored columns can be set. The value is kept as given and converted at post time by toWrite
// or memoryValue.
void Dataset::setValue(const QString& fieldName, const QVariant& value) {
    if (d->state != State::Edit && d->state != State::Insert)
        throw DbError(QStringLiteral("The dataset is not in edit or insert mode."), d->sql);
    const int c = fieldIndex(fieldName);
    if (c < 0)
        throw DbError(QStringLiteral("Field '%1' not found.").arg(fieldName), d->sql);
    if (c >= d->storedCount)
        throw DbError(QStringLiteral("Field '%1' is calculated and cannot be set.").arg(fieldName), d->sql);
    d->buffer[size_t(c)] = value;
    d->modified[size_t(c)] = true;
    Q_EMIT rowChanged(d->cur);
}

// Cancelling an insert removes the placeholder from the store and from visible, and shifts every
// raw number above it down by one, as RowStore::remove does. The state becomes Browse first, so
// cell() stops serving the buffer. Cancelling an edit leaves the stored row untouched.
void Dataset::cancel() {
    if (d->state == State::Insert) {
        const int row = d->cur;
        const int raw = d->editRaw;
        d->setState(State::Browse);
        d->store.remove(raw);
        d->visible.erase(d->visible.begin() + row);
        for (auto& v : d->visible)
            if (v > raw)
                --v;
        d->editRaw = -1;
        Q_EMIT rowRemoved(row);
        d->moveTo(d->insertReturnRow >= 0 ? d->insertReturnRow : 0);
    } else if (d->state == State::Edit) {
        d->setState(State::Browse);
        d->editRaw = -1;
        Q_EMIT rowChanged(d->cur);
    }
    d->buffer.clear();
    d->modified.clear();
}

void Dataset::post() {
    if (d->state != State::Edit && d->state != State::Insert)
        return;
    // Outside the transaction: an abort here leaves the database, the row and the state as
    // they are (the screen may correct the values and post again, or cancel).
    if (beforePost)
        beforePost(*this);

    // In-memory rows are converted to their column kinds and re-encoded in place, with no
    // transaction and no key check.
    if (d->memory) {
        for (int i = 0; i < d->storedCount; ++i)
            d->buffer[size_t(i)] = d->memoryValue(i, d->buffer[size_t(i)]);
        RowWriter w;
        d->encodeRow(d->buffer, w);
        d->store.replace(d->editRaw, w.bytes());
        d->editRaw = -1;
        d->buffer.clear();
        d->modified.clear();
        d->setState(State::Browse);
        Q_EMIT rowChanged(d->cur);
        if (afterPost)
            afterPost(*this);
        return;
    }

    const QString table = d->effectiveUpdateTable();
    const QStringList& tcols = d->updateColumns();
    const bool inserting = d->state == State::Insert;
    const QStringList keys = d->keys;
    const QStringList generated = d->effectiveGenerated();
    // A buffered column is written only if the update table has it, compared in upper case, so
    // joined or computed columns are left out.
    auto inTable = [&](const QString& name) { return tcols.contains(name.toUpper()); };

    {
        // All statements of one post run in one transaction, which is committed at the end of this
        // block.
        Transaction tx(*d->conn);
        // Three cases: an insert; an edit without key fields, whose UPDATE has no WHERE; and an
        // edit with key fields, which must touch exactly one row.
        if (inserting || keys.isEmpty()) {
            bool doInsert = inserting;
            if (!inserting) {
                // A table of one row without a key: update it, or insert when it is empty.
                QStringList sets;
                Params p;
                for (int i = 0; i < d->storedCount; ++i) {
                    if (!d->modified[size_t(i)] || !inTable(d->cols[size_t(i)].name))
                        continue;
                    // Parameter names carry the column or key number (P3, K0, O3), so they stay
                    // distinct across SET values, key conditions and old-value conditions.
                    const QString pn = QStringLiteral("P%1").arg(i);
                    sets << d->cols[size_t(i)].name + QStringLiteral(" = :") + pn;
                    p.set(pn, d->toWrite(i));
                }
                if (!sets.isEmpty()) {
                    const int n = d->conn->exec(QStringLiteral("UPDATE %1 SET %2").arg(table, sets.join(QStringLiteral(", "))), p);
                    // When the update touched no row the table is empty, so the edit becomes an
                    // insert. With nothing modified, nothing is written.
                    doInsert = n == 0;
                }
            }
            if (doInsert) {
                QStringList names, holders;
                Params p;
                for (int i = 0; i < d->storedCount; ++i) {
                    const QString& name = d->cols[size_t(i)].name;
                    const QVariant& v = d->buffer[size_t(i)];
                    // Null values are left out of the INSERT so the table's defaults apply. With
                    // no values at all, DEFAULT VALUES is used.
                    if (!inTable(name) || !v.isValid() || v.isNull())
                        continue;
                    const QString pn = QStringLiteral("P%1").arg(i);
                    names << name;
                    holders << QLatin1Char(':') + pn;
                    p.set(pn, d->toWrite(i));
                }
                QStringList returning;
                // Generated columns are read back with RETURNING only when both the table and the
                // stored columns have them. Their values go into the buffer, and from there into
                // the stored row.
                for (const auto& g : generated)
                    if (inTable(g) && fieldIndex(g) >= 0 && fieldIndex(g) < d->storedCount)
                        returning << g;
                QString text = names.isEmpty()
                    ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                    : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(QStringLiteral(", ")),
                                                                            holders.join(QStringLiteral(", ")));
                if (returning.isEmpty()) {
                    d->conn->exec(text, p);
                } else {
                    text += QStringLiteral(" RETURNING ") + returning.join(QStringLiteral(", "));
                    QSqlQuery rq = d->conn->select(text, p);
                    if (rq.next()) {
                        for (int i = 0; i < returning.size(); ++i)
                            d->buffer[size_t(fieldIndex(returning[i]))] = rq.value(i);
                    }
                    rq.finish();
                }
            }
        } else {
            QStringList sets;
            Params p;
            for (int i = 0; i < d->storedCount; ++i) {
                if (!d->modified[size_t(i)] || !inTable(d->cols[size_t(i)].name))
                    continue;
                const QString pn = QStringLiteral("P%1").arg(i);
                sets << d->cols[size_t(i)].name + QStringLiteral(" = :") + pn;
                p.set(pn, d->toWrite(i));
            }
            if (!sets.isEmpty()) {
                QStringList where;
                std::vector<std::pair<QString, QVariant>> key;
                for (int k = 0; k < keys.size(); ++k) {
                    const int c = fieldIndex(keys[k]);
                    if (c < 0 || c >= d->storedCount)
                        throw DbError(QStringLiteral("The key field '%1' is not in the dataset.").arg(keys[k]), d->sql);
                    // Keys come from the stored row through decode, not through cell(), so an
                    // edited key column still finds the row by its old value.
                    const QVariant orig = d->decode(d->editRaw, c);
                    if (!orig.isValid() || orig.isNull())
                        throw DbError(QStringLiteral("The row has no key value."), d->sql);
                    const QString kn = QStringLiteral("K%1").arg(k);
                    where << keys[k] + QStringLiteral(" = :") + kn;
                    p.set(kn, orig);
                    key.emplace_back(keys[k], orig);
                }
                // Each written column must still hold what this dataset read: a value another
                // workstation changed meanwhile is not overwritten.
                for (int i = 0; i < d->storedCount; ++i) {
                    if (!d->modified[size_t(i)] || !inTable(d->cols[size_t(i)].name))
                        continue;
                    // sameAs is the dialect's comparison of a column with a parameter. The
                    // parameter is the stored value this dataset read.
                    const QString on = QStringLiteral("O%1").arg(i);
                    where << d->conn->dialect().sameAs(d->cols[size_t(i)].name, QLatin1Char(':') + on);
                    p.set(on, d->decode(d->editRaw, i));
                }
                const QString text = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                         .arg(table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
                const int n = d->conn->exec(text, p);
                // No rows means the row changed or vanished since it was read, which raises a
                // StaleRow error naming the key. More than one row means the key is not unique. In
                // both cases commit is not reached.
                if (n == 0)
                    throw DbError(staleRowMessage(*d->conn, table, key), text, DbError::Kind::StaleRow);
                if (n != 1)
                    throw DbError(QStringLiteral("The key does not identify one row."), text);
            }
        }
        tx.commit();
    }

    // Written: the buffer, as written, becomes the stored row.
    for (int i = 0; i < d->storedCount; ++i)
        d->buffer[size_t(i)] = d->toWrite(i);
    // Re-encoding places a new copy of the row; the old bytes stay unused in their chunk.
    RowWriter w;
    d->encodeRow(d->buffer, w);
    d->store.replace(d->editRaw, w.bytes());
    d->editRaw = -1;
    d->buffer.clear();
    d->modified.clear();
    // Every lookup cache of this dataset is dropped after a write.
    for (auto& l : d->lookups)
        l.cacheValid = false;
    d->setState(State::Browse);
    Q_EMIT rowChanged(d->cur); // details of this dataset follow a changed key
    if (afterPost)
        afterPost(*this);
}

// Deletes the current row. A pending insert is simply cancelled, and a pending edit is cancelled
// before the delete.
void Dataset::remove() {
    if (!d->open || isEmpty())
        return;
    if (d->state == State::Insert) {
        cancel();
        return;
    }
    if (d->state == State::Edit)
        cancel();
    // beforeDelete runs before anything changes, so it can throw to stop the deletion.
    if (beforeDelete)
        beforeDelete(*this);
    const QString table = d->effectiveUpdateTable();
    const int raw = d->currentRaw();
    if (!d->memory) {
        Transaction tx(*d->conn);
        Params p;
        QStringList where;
        std::vector<std::pair<QString, QVariant>> key;
        // Every key field must be a stored column with a value, or DbError is thrown before any
        // statement runs. With no key fields the WHERE stays empty and the DELETE covers the whole
        // table.
        for (int k = 0; k < d->keys.size(); ++k) {
            const int c = fieldIndex(d->keys[k]);
            if (c < 0 || c >= d->storedCount)
                throw DbError(QStringLiteral("The key field '%1' is not in the dataset.").arg(d->keys[k]), d->sql);
            const QVariant v = d->decode(raw, c);
            if (!v.isValid() || v.isNull())
                throw DbError(QStringLiteral("The row has no key value."), d->sql);
            const QString kn = QStringLiteral("K%1").arg(k);
            where << d->keys[k] + QStringLiteral(" = :") + kn;
            p.set(kn, v);
            key.emplace_back(d->keys[k], v);
        }
        // Every column of the table the row holds must still hold what this dataset read: a
        // row another workstation changed since is not deleted, as an edit of it is not saved.
        if (!key.empty()) {
            const QStringList& tcols = d->updateColumns();
            for (int i = 0; i < d->storedCount; ++i) {
                const QString& name = d->cols[size_t(i)].name;
                // Key columns are already in the WHERE clause, so they are skipped here.
                if (!tcols.contains(name.toUpper()) || d->keys.contains(name, Qt::CaseInsensitive))
                    continue;
                const QString on = QStringLiteral("O%1").arg(i);
                where << d->conn->dialect().sameAs(name, QLatin1Char(':') + on);
                p.set(on, d->decode(raw, i));
            }
        }
        QString text = QStringLiteral("DELETE FROM ") + table;
        if (!where.isEmpty())
            text += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
        const int n = d->conn->exec(text, p);
        // The row count is checked only when there is a key: no rows means a stale row, and more
        // than one means the key is not unique.
        if (!key.empty() && n == 0)
            throw DbError(staleRowMessage(*d->conn, table, key), text, DbError::Kind::StaleRow);
        if (!key.empty() && n > 1)
            throw DbError(QStringLiteral("The key does not identify one row."), text);
        tx.commit();
    }
    // The row is removed locally only after the commit, so a failed delete leaves the dataset as
    // it was.
    const int row = d->cur;
    d->store.remove(raw);
    d->visible.erase(d->visible.begin() + row);
    for (auto& v : d->visible)
        if (v > raw)
            --v;
    for (auto& l : d->lookups)
        l.cacheValid = false;
    Q_EMIT rowRemoved(row);
    // moveTo clamps, so deleting the last row moves to the new last row.
    d->moveTo(row);
    if (afterDelete)
        afterDelete(*this);
}

// ---- master-detail, lookups, filter ----------------------------------------------------------

void Dataset::setMaster(Dataset* master, const QList<QPair<QString, QString>>& paramToMasterField) {
    // Replaces any earlier master link. Each pair maps a parameter name of this dataset to a field
    // of the master.
    for (auto& c : d->masterConns)
        QObject::disconnect(c);
    d->masterConns.clear();
    d->master = master;
    d->masterLinks = paramToMasterField;
    d->lastMasterValues.clear();
    if (!master)
        return;
    // A reset master forces a requery, and a cursor move requeries only when the linked values
    // change. A changed row matters only if it is the master's current row and has been posted
    // (Browse), so typing into the master does not requery its details.
    d->masterConns.push_back(connect(master, &Dataset::rowsReset, this, [this] { d->refreshFromMaster(true); }));
    d->masterConns.push_back(connect(master, &Dataset::currentRowChanged, this, [this] { d->refreshFromMaster(false); }));
    d->masterConns.push_back(connect(master, &Dataset::rowChanged, this, [this](int row) {
        if (row == d->master->recNo() && d->master->state() == State::Browse)
            d->refreshFromMaster(false);
    }));
}

Dataset* Dataset::master() const { return d->master; }

// Adds a column whose value is looked up in source: this row's keyField value is matched against
// source's sourceKey, and resultField is shown.
void Dataset::addLookupField(const QString& name, Dataset* source, const QString& keyField,
                             const QString& sourceKey, const QString& resultField, LookupMiss miss) {
    LookupDef def;
    def.name = name;
    def.miss = miss;
    def.source = source;
    def.keyField = keyField;
    def.sourceKey = sourceKey;
    def.resultField = resultField;
    d->lookups.push_back(def);
    // The lambda keeps the position and not a pointer, because later push_backs may move the
    // vector's elements.
    const size_t idx = d->lookups.size() - 1;
    auto invalidate = [this, idx] {
        if (idx < d->lookups.size())
            d->lookups[idx].cacheValid = false;
        if (d->open)
            Q_EMIT rowsReset();
    };
    // A reset, change or removal in the source drops this lookup's cache and, when open, tells
    // views to redraw.
    if (source) {
        connect(source, &Dataset::rowsReset, this, invalidate);
        connect(source, &Dataset::rowChanged, this, invalidate);
        connect(source, &Dataset::rowRemoved, this, invalidate);
    }
    // An open dataset gets the column at once. A closed one gets it from addLookupColumns at the
    // next fetch.
    if (d->open) {
        ColumnMeta m;
        m.name = name;
        m.lookup = true;
        m.source = source;
        m.keyField = keyField;
        m.sourceKey = sourceKey;
        m.resultField = resultField;
        d->cols.push_back(m);
        d->finishColumns();
        Q_EMIT rowsReset();
    }
}

// The rows a changed filter lets through, from the first.
void Dataset::Impl::refilter() {
    // A closed dataset only keeps the new filter for its next open.
    if (!open)
        return;
    checkBrowse();
    rebuildVisible();
    moveTo(0, false);
    Q_EMIT q->rowsReset();
    Q_EMIT q->currentRowChanged(cur);
}

// A new predicate changes the rows only when filtering is on.
void Dataset::setFilter(std::function<bool(const Dataset&, int)> predicate) {
    d->filter = std::move(predicate);
    if (d->filtered)
        d->refilter();
}

void Dataset::setFiltered(bool on) {
    if (d->filtered == on)
        return;
    d->filtered = on;
    d->refilter();
}

bool Dataset::filtered() const { return d->filtered; }

// The base filter applies at once, whether or not setFiltered is on.
void Dataset::setBaseFilter(std::function<bool(const Dataset&, int)> predicate) {
    d->baseFilter = std::move(predicate);
    d->refilter();
}

// Keeps the current row across the re-sort by its raw number; if that row is no longer visible,
// the cursor goes to row 0. A closed dataset only stores the sort for its next open.
void Dataset::setSortField(const QString& field, Qt::SortOrder order) {
    d->sortField = field;
    d->sortOrder = order;
    if (!d->open)
        return;
    d->checkBrowse();
    const int raw = d->currentRaw();
    d->rebuildVisible();
    int row = 0;
    if (raw >= 0) {
        const auto it = std::find(d->visible.begin(), d->visible.end(), raw);
        row = it == d->visible.end() ? 0 : int(it - d->visible.begin());
    }
    d->moveTo(row, false);
    Q_EMIT rowsReset();
    Q_EMIT currentRowChanged(d->cur);
}

QString Dataset::sortField() const { return d->sortField; }
Qt::SortOrder Dataset::sortOrder() const { return d->sortOrder; }

} // namespace kp::db
