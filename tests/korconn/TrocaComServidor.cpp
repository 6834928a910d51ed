/*
 * Implements the helpers of the TrocaComServidor fixture. SetUp points XDG_CONFIG_HOME at the
 * test's autostart folder, starts a testsupport::FtpServer, points the program settings at it, and
 * makes the restart command only touch a mark file. TearDown stops the server, then restores the
 * variable, then runs the base teardown. The file helpers resolve every name relative to the
 * fixture folder through path(). Arquivo and Conteudo build and read zip archives with libzip, so
 * tests can compare what crosses the server entry by entry.
 */
#include "tests/korconn/TrocaComServidor.h"

#include "platform/settings/Settings.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <zip.h>

namespace korconn::teste {

void TrocaComServidor::SetUp() {
    BibliotecaInstalada::SetUp();
    // Whether the variable was set is kept apart from its value, so TearDown can unset it rather
    // than leave it set to an empty string.
    tinhaXdg_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    xdgAnterior_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(autostart_.path()));
    servidor_ = std::make_unique<testsupport::FtpServer>();
    // The ASSERT ends SetUp when the server failed to start, and the message carries the server's
    // own error text.
    ASSERT_TRUE(servidor_->error().isEmpty()) << servidor_->error().toStdString();
    const platform::Settings settings;
    servidor_->configure(settings);
    // The restart command only creates "reiniciado" in the test folder; Reiniciou polls for that
    // file.
    settings.setValue(QStringLiteral("Sistema/ComandoReinicio"),
                      QStringLiteral("/usr/bin/touch ") + path(QStringLiteral("reiniciado")));
    Gravar(QStringLiteral("korupdate"), "atualizador instalado");
}

void TrocaComServidor::TearDown() {
    // The server is stopped first, while the environment and the base fixture it may rely on are
    // still in place.
    servidor_.reset();
    if (tinhaXdg_) {
        qputenv("XDG_CONFIG_HOME", xdgAnterior_);
    } else {
        qunsetenv("XDG_CONFIG_HOME");
    }
    BibliotecaInstalada::TearDown();
}

void TrocaComServidor::Gravar(const QString& relativo, const QByteArray& bytes,
                              const QDateTime& modificado) const {
    // The parent folders are created first, so a name such as "A/B/c.zsg" can be written into
    // folders that do not yet exist.
    QDir().mkpath(QFileInfo(path(relativo)).absolutePath());
    QFile arquivo(path(relativo));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write(bytes);
    // Flushing before setFileTime means no buffered write lands afterwards and moves the
    // modification time past the one set.
    arquivo.flush();
    if (modificado.isValid()) {
        arquivo.setFileTime(modificado, QFileDevice::FileModificationTime);
    }
}

QByteArray TrocaComServidor::Ler(const QString& relativo) const {
    QFile arquivo(path(relativo));
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

bool TrocaComServidor::Existe(const QString& relativo) const {
    return QFileInfo::exists(path(relativo));
}

QStringList TrocaComServidor::Arquivos(const QString& pasta) const {
    // Hidden files are included and the names are sorted, so a test can compare the whole list
    // exactly.
    return QDir(path(pasta)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray TrocaComServidor::Arquivo(
    const std::vector<std::pair<std::string, QByteArray>>& entradas) {
    // The archive is built in a temporary file that is deleted along with pasta, after its bytes
    // have been read back.
    QTemporaryDir pasta;
    const QByteArray caminho = QFile::encodeName(pasta.filePath(QStringLiteral("a.zsg")));
    int erro = 0;
    zip_t* zip = zip_open(caminho.constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    // The buffers stay alive until the archive is written.
    std::vector<QByteArray> dados;
    // zip_source_buffer with freep 0 neither copies nor frees the bytes. Reserving keeps the
    // vector from reallocating while earlier sources still point into its elements, until
    // zip_close reads them.
    dados.reserve(entradas.size());
    for (const auto& [nome, conteudo] : entradas) {
        dados.push_back(conteudo);
        zip_source_t* fonte =
            zip_source_buffer(zip, dados.back().constData(), dados.back().size(), 0);
        zip_file_add(zip, nome.c_str(), fonte, ZIP_FL_ENC_RAW);
    }
    // zip_close is where the entries are actually read from the buffers and the file is written.
    zip_close(zip);
    QFile arquivo(pasta.filePath(QStringLiteral("a.zsg")));
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

std::vector<std::pair<QString, QByteArray>> TrocaComServidor::Conteudo(const QByteArray& arquivo) {
    std::vector<std::pair<QString, QByteArray>> entradas;
    zip_error_t erro;
    zip_error_init(&erro);
    // The archive is read straight from memory. With freep 0, libzip never frees the QByteArray's
    // bytes.
    zip_source_t* fonte = zip_source_buffer_create(arquivo.constData(), arquivo.size(), 0, &erro);
    zip_t* zip = fonte ? zip_open_from_source(fonte, ZIP_RDONLY, &erro) : nullptr;
    if (zip == nullptr) {
        // Reached when the source or the archive could not be opened. No archive took the source
        // over, so it is freed here, and the result is an empty list.
        zip_source_free(fonte);
        zip_error_fini(&erro);
        return entradas;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t estado;
        zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &estado);
        // The buffer is sized from the entry's uncompressed size, and zip_fread fills it.
        QByteArray conteudo(static_cast<qsizetype>(estado.size), '\0');
        zip_file_t* entrada = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
        zip_fread(entrada, conteudo.data(), estado.size);
        zip_fclose(entrada);
        entradas.emplace_back(QString::fromUtf8(estado.name), conteudo);
    }
    // zip_discard closes the read-only archive without writing anything.
    zip_discard(zip);
    zip_error_fini(&erro);
    return entradas;
}

bool TrocaComServidor::Reiniciou() const {
    // Polls every 20 ms for at most 5 s, so a restart that never happens costs the test at most
    // about five seconds.
    const QDeadlineTimer prazo(5000);
    while (!prazo.hasExpired()) {
        if (Existe(QStringLiteral("reiniciado"))) {
            return true;
        }
        QThread::msleep(20);
    }
    return false;
}

platform::Error TrocaComServidor::Falha(const std::function<void()>& chamar) {
    try {
        chamar();
    } catch (const platform::Error& e) {
        return e;
    }
    // An error with number 0 and empty texts stands for "nothing raised", so callers can compare
    // description() in both cases.
    return platform::Error(0, QString(), QString());
}

}  // namespace korconn::teste
