#include "platform/settings/Settings.h"

#include "platform/errors/Error.h"
#include "platform/settings/IniLine.h"
#include "platform/settings/IniValue.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/text/Windows1252.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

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
    {"FTP/TLSVisto", "0"},
    {"FTP/CertificadoCA", ""},
    {"FTP/TempoConexao", "30"},
    {"FTP/TempoTransferencia", "600"},
    // The PDF printer's installer on the insurer's download server: the path is
    // fixed, the server is the installation's to change.
    {"PDF/Instalador", "https://www.vantora.com.br/kormov/PDF.EXE"},
    {"Sistema/ComandoReinicio", "systemctl reboot"},
    // Seconds the updater pauses between its steps.
    {"Atualizacao/Espera", "10"},
    // The insurer's legal entity in the invoice statement's page header: the
    // first block for sub-groups of the company code "Fatura/Cia", the second
    // for every other.
    {"Fatura/Cia", "05886"},
    {"Fatura/Empresa1", "VANTORA SEGUROS S/A"},
    {"Fatura/Site1", "www.vantora.com.br"},
    {"Fatura/Endereco1", "Avenida das Nações, 1200 - Centro - São Paulo - SP - CEP 01010-000"},
    {"Fatura/CNPJ1", "CNPJ 10.203.040/0001-50"},
    {"Fatura/Empresa2", "VANTORA VIDA E PREVIDÊNCIA S/A"},
    {"Fatura/Site2", "www.vantora.com.br"},
    {"Fatura/Endereco2", "Avenida das Nações, 1200 - 2º andar - São Paulo - SP - CEP 01010-000"},
    {"Fatura/CNPJ2", "CNPJ 10.203.040/0002-31"},
};

QVariant defaultFor(const QString& key) {
    for (const auto& d : kDefaults) {
        if (key == QLatin1String(d.key)) {
            return QString::fromUtf8(d.value);
        }
    }
    return {};
}

const QString kSource = QStringLiteral("Configurações");

// Whether anything, a dangling link included, holds the name.
bool present(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// A link is left alone: its target may be any file outside the folder.
void restrictToOwner(const QString& path) {
    ::fchmodat(AT_FDCWD, QFile::encodeName(path).constData(), S_IRUSR | S_IWUSR,
               AT_SYMLINK_NOFOLLOW);
}

[[noreturn]] void fail(const QString& description) {
    throw Error(erroPrograma, kSource, description);
}

// The value of `key` in the file's `content`; nothing when the key is absent.
// A value with a byte that stands for no character is refused: a password
// read as anything else would key the database with what nobody wrote.
std::optional<QString> storedValue(const QByteArray& content, const QString& key,
                                   const QString& path) {
    const auto raw = iniRawValue(content, key);
    if (!raw) {
        return std::nullopt;
    }
    auto text = iniValueText(raw->text, iniEncoding(content));
    if (!text) {
        fail(QStringLiteral("A linha %1 do arquivo de configurações %2 (%3) tem um caractere que "
                            "não existe em UTF-8 nem em Windows-1252. Corrija essa linha, ou "
                            "grave o arquivo em UTF-8.")
                 .arg(raw->line)
                 .arg(path, key));
    }
    return text;
}

// The whole of `bytes` on `fd`, synced; errno's value when it was not.
int writeAll(int fd, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n =
            ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (n <= 0) {
            return n < 0 ? errno : EIO;
        }
        written += n;
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

}  // namespace

Settings::Settings() : Settings(programPath(QStringLiteral("KORMOV.ini"))) {}

Settings::Settings(QString iniPath) : path_(std::move(iniPath)) {}

void Settings::ensureFile(const std::function<void()>& beforeRename) const {
    if (!present(path_)) {
        // Mode 0600 before any secret is written, and a name of its own: a
        // stop half-way leaves a stray temporary file, never a short
        // settings file that would read as the defaults for good.
        const QString temporary = path_ + QStringLiteral(".novo");
        const QByteArray t = QFile::encodeName(temporary);
        ::unlink(t.constData());
        const int fd = ::open(t.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
        if (fd < 0) {
            fail(QStringLiteral("Não foi possível criar o arquivo de configurações %1.")
                     .arg(temporary));
        }
        // Written as setValue writes a value, so that both read back alike.
        QByteArray content;
        for (const auto& d : kDefaults) {
            content = withIniValue(content, QString::fromUtf8(d.key),
                                   iniValueBytes(QString::fromUtf8(d.value), IniEncoding::Utf8)
                                       .value_or(QByteArray()));
        }
        const int error = writeAll(fd, content);
        ::close(fd);
        if (error != 0) {
            ::unlink(t.constData());
            fail(QStringLiteral("Não foi possível gravar o arquivo de configurações %1: %2.")
                     .arg(temporary, QString::fromLocal8Bit(std::strerror(error))));
        }
        if (beforeRename) {
            beforeRename();
        }
        if (::rename(t.constData(), QFile::encodeName(path_).constData()) != 0) {
            ::unlink(t.constData());
            fail(
                QStringLiteral("Não foi possível criar o arquivo de configurações %1.").arg(path_));
        }
    }
    restrictToOwner(path_);
}

void Settings::checkFile() const {
    if (!present(path_)) {
        return;
    }
    struct stat st {};
    if (::stat(QFile::encodeName(path_).constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        fail(QStringLiteral("O arquivo de configurações %1 não é um arquivo comum.").arg(path_));
    }
    QFile file(path_);
    const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        fail(QStringLiteral("Não foi possível ler o arquivo de configurações %1.").arg(path_));
    }
    // The built-in password belongs to a file the program writes itself. In
    // a file someone wrote, a password under another name or section ("senha",
    // "[banco]") reads as missing: the database would get a key nobody chose.
    const auto password = storedValue(content, QStringLiteral("Banco/Senha"), path_);
    if (!password || password->isEmpty()) {
        fail(QStringLiteral("O arquivo de configurações %1 não traz a senha do banco de dados: "
                            "falta a linha \"Senha=\" com a senha, na seção [Banco], escritas "
                            "assim, com as mesmas letras maiúsculas e minúsculas. Corrija o "
                            "arquivo, ou remova-o para que a instalação crie um novo.")
                 .arg(path_));
    }
}

QVariant Settings::value(const QString& key) const {
    QFile file(path_);
    if (file.open(QIODevice::ReadOnly)) {
        if (auto v = storedValue(file.readAll(), key, path_)) {
            return *std::move(v);
        }
    }
    return defaultFor(key);
}

void Settings::setValue(const QString& key, const QVariant& value) const {
    // A new file gets every default first, whole.
    ensureFile();
    // Through a link the file it names is written, and the link stays.
    const QFileInfo info(path_);
    const QString target = info.isSymLink() ? info.canonicalFilePath() : path_;
    const auto cannotWrite = [this](const QString& why) {
        fail(QStringLiteral("Não foi possível gravar o arquivo de configurações %1: %2.")
                 .arg(path_, why));
    };
    if (target.isEmpty()) {
        cannotWrite(QStringLiteral("o link não aponta para um arquivo"));
    }
    const QByteArray t = QFile::encodeName(target);
    QByteArray content;
    struct stat st {};
    {
        const int fd = ::open(t.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            if (fd >= 0) {
                ::close(fd);
            }
            cannotWrite(QStringLiteral("o arquivo não pode ser lido"));
        }
        QFile file;
        const bool read = file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
        content = read ? file.readAll() : QByteArray();
        if (!read || file.error() != QFileDevice::NoError) {
            cannotWrite(QStringLiteral("o arquivo não pode ser lido"));
        }
    }
    // The value goes in the file's own encoding, and must leave the file in
    // it: a Windows-1252 file that became valid UTF-8 would change how its
    // other lines read.
    const IniEncoding encoding = iniEncoding(content);
    const auto text = iniValueBytes(value.toString(), encoding);
    if (!text) {
        cannotWrite(encoding == IniEncoding::Utf8
                        ? QStringLiteral("o valor de %1 tem uma quebra de linha ou outro "
                                         "caractere de controle")
                              .arg(key)
                        : QStringLiteral("o valor de %1 tem um caractere de controle ou que não "
                                         "existe em Windows-1252, a codificação do arquivo")
                              .arg(key));
    }
    const QByteArray changed = withIniValue(content, key, *text);
    if (encoding != iniEncoding(changed) && !text::isAscii(changed)) {
        cannotWrite(
            QStringLiteral("o arquivo, em Windows-1252, passaria a ser lido como UTF-8 "
                           "e outras linhas mudariam; grave-o em UTF-8 antes"));
    }
    if (changed != content) {
        // Written whole under a name of its own and renamed over the file:
        // a stop half-way leaves the old file, never half of the new one.
        const QByteArray temporary = t + ".gravando";
        ::unlink(temporary.constData());
        const int fd =
            ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                   S_IRUSR | S_IWUSR);
        if (fd < 0) {
            cannotWrite(QString::fromLocal8Bit(std::strerror(errno)));
        }
        const int error = ::fchmod(fd, st.st_mode & 07777) == 0 ? writeAll(fd, changed) : errno;
        ::close(fd);
        if (error != 0 || ::rename(temporary.constData(), t.constData()) != 0) {
            const int why = error != 0 ? error : errno;
            ::unlink(temporary.constData());
            cannotWrite(QString::fromLocal8Bit(std::strerror(why)));
        }
        // The rename itself reaches the disk with its folder.
        const int folder = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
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
bool Settings::ftpTlsSeen() const {
    return value(QStringLiteral("FTP/TLSVisto")).toString().trimmed() == QLatin1String("1");
}
void Settings::setFtpTlsSeen() const {
    setValue(QStringLiteral("FTP/TLSVisto"), QStringLiteral("1"));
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
