// Precompiled header shared by the libraries and tests: the Qt headers most files include.
// Kept to single classes rather than whole modules, so the compiled header stays small.
#pragma once
#ifdef __cplusplus
#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>
#endif
