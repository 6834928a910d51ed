#include "platform/settings/Settings.h"

#include "platform/settings/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace platform {
namespace {

struct Default {
    const char* key;
    const char* value;
};

// The defaults of a new installation.
constexpr Default kDefaults[] = {
    {"Banco/Senha", "PZLWNE"},
    {"FTP/Servidor", "ftp.vantora.com.br"},
    {"FTP/Porta", "21"},
    {"FTP/Usuario", "KORMOV"},
    {"FTP/Senha", "QB415M63"},
    {"FTP/TLS", "auto"},
    {"FTP/CertificadoCA", ""},
    {"FTP/TempoConexao", "30"},
    {"FTP/TempoTransferencia", "600"},
    {"PDF/Instalador", "https://www.vantora.com.br/kormov/pdf_kormov"},
    {"Sistema/ComandoReinicio", "systemctl reboot"},
};

QVariant defaultFor(const QString& key) {
    for (const auto& d : kDefaults) {
        if (key == QLatin1String(d.key)) {
            return QString::fromUtf8(d.value);
        }
    }
    return {};
}

void restrictToOwner(const QString& path) {
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The file exists with mode 0600 before any secret is written into it.
void createPrivate(const QString& path) {
    const QByteArray p = QFile::encodeName(path);
    const int fd = ::open(p.constData(), O_WRONLY | O_CREAT, 0600);
    if (fd >= 0) {
        ::close(fd);
    }
    restrictToOwner(path);
}

}  // namespace

Settings::Settings() : Settings(programPath(QStringLiteral("KORMOV.ini"))) {}

Settings::Settings(QString iniPath) : path_(std::move(iniPath)) {}

void Settings::ensureFile() const {
    if (!QFileInfo::exists(path_)) {
        createPrivate(path_);
        QSettings ini(path_, QSettings::IniFormat);
        for (const auto& d : kDefaults) {
            ini.setValue(QString::fromUtf8(d.key), QString::fromUtf8(d.value));
        }
        ini.sync();
    }
    restrictToOwner(path_);
}

QVariant Settings::value(const QString& key) const {
    const QSettings ini(path_, QSettings::IniFormat);
    return ini.value(key, defaultFor(key));
}

void Settings::setValue(const QString& key, const QVariant& value) const {
    if (!QFileInfo::exists(path_)) {
        createPrivate(path_);
    }
    {
        QSettings ini(path_, QSettings::IniFormat);
        ini.setValue(key, value);
        ini.sync();
    }
    restrictToOwner(path_);
}

QString Settings::databasePassword() const {
    return value(QStringLiteral("Banco/Senha")).toString();
}
QString Settings::ftpHost() const {
    return value(QStringLiteral("FTP/Servidor")).toString();
}
int Settings::ftpPort() const {
    return value(QStringLiteral("FTP/Porta")).toInt();
}
QString Settings::ftpUser() const {
    return value(QStringLiteral("FTP/Usuario")).toString();
}
QString Settings::ftpPassword() const {
    return value(QStringLiteral("FTP/Senha")).toString();
}
QString Settings::ftpTlsMode() const {
    return value(QStringLiteral("FTP/TLS")).toString();
}
QString Settings::ftpCaCertificate() const {
    return value(QStringLiteral("FTP/CertificadoCA")).toString();
}
int Settings::ftpConnectTimeoutSeconds() const {
    return value(QStringLiteral("FTP/TempoConexao")).toInt();
}
int Settings::ftpTransferTimeoutSeconds() const {
    return value(QStringLiteral("FTP/TempoTransferencia")).toInt();
}
QString Settings::pdfPrinterInstallerAddress() const {
    return value(QStringLiteral("PDF/Instalador")).toString();
}
QString Settings::restartCommand() const {
    return value(QStringLiteral("Sistema/ComandoReinicio")).toString();
}

}  // namespace platform
