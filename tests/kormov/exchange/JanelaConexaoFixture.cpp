/*
 * Builds the fixture for tests of the communication window and the helpers those tests use. SetUp
 * points XDG_CONFIG_HOME at a temporary folder, installs the program files and clips, starts the
 * local FTP server and writes its settings, then links the test main window into `ctx`. TearDown
 * undoes this in reverse: it destroys the window before the server and restores the environment
 * variable as it was. The helpers read and write ".zsg" zip archives through libzip, list a
 * folder's files, collect message box texts and turn query rows into comparable text.
 */
#include "tests/kormov/exchange/JanelaConexaoFixture.h"

#include "platform/settings/Settings.h"
#include "platform/shell/DesktopOpen.h"
#include "platform/shell/ProgramEnd.h"
#include "tests/support/ArquivoRecebidoTeste.h"
#include "tests/support/InstalacaoTeste.h"

#include <QDir>
#include <QFile>

#include <zip.h>

namespace exchangetest {

void JanelaConexaoTest::SetUp() {
    ConexaoTest::SetUp();
    // Keeps both whether the variable existed and its value, so TearDown can tell an unset
    // variable from an empty one and restore it exactly.
    tinhaXdg_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    xdgAnterior_ = qgetenv("XDG_CONFIG_HOME");
    // Anything written under the user's config home during the test lands in the fixture's own
    // temporary folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(autostart_.path()));
    testsupport::instalaArquivosDoPrograma(folder());
    // The library's progress window plays its clips from the program folder.
    for (const char* clip :
         {"FindComp.avi", "FindFile.avi", "DownNet.avi", "FileDelPermanente.avi"}) {
        const QString nome = QString::fromLatin1(clip);
        // A failed ASSERT here returns from SetUp, so a missing clip stops the test before the
        // server starts.
        ASSERT_TRUE(
            QFile::copy(testsupport::buildPath(QStringLiteral("korconn/") + nome), path(nome)));
    }
    servidor_ = std::make_unique<testsupport::FtpServer>();
    // Any non-empty error text means the server did not start, and that text becomes the failure
    // message.
    ASSERT_TRUE(servidor_->error().isEmpty()) << servidor_->error().toStdString();
    const platform::Settings settings;
    servidor_->configure(settings);
    // The restart command only touches "reiniciado" in the program folder, so a test can tell a
    // restart was requested by checking that the file exists.
    settings.setValue(QStringLiteral("Sistema/ComandoReinicio"),
                      QStringLiteral("/usr/bin/touch ") + path(QStringLiteral("reiniciado")));
    // Clears the program-end state so a request left by an earlier test does not carry over.
    platform::shell::resetProgramEnd();
    ctx.frmMestre = &mestre;
    mestre.texto = kGrupo;
}

void JanelaConexaoTest::TearDown() {
    // The window goes first, while the server and settings it may still use are alive.
    janela.reset();
    platform::shell::resetProgramEnd();
    servidor_.reset();
    if (tinhaXdg_) {
        qputenv("XDG_CONFIG_HOME", xdgAnterior_);
    } else {
        qunsetenv("XDG_CONFIG_HOME");
    }
    ConexaoTest::TearDown();
}

std::vector<std::pair<QString, QByteArray>> JanelaConexaoTest::conteudo(const QByteArray& bytes) {
    std::vector<std::pair<QString, QByteArray>> entradas;
    zip_error_t erro;
    zip_error_init(&erro);
    // With freep 0, libzip never frees the QByteArray's data, so `bytes` must outlive `zip`.
    zip_source_t* fonte = zip_source_buffer_create(bytes.constData(), bytes.size(), 0, &erro);
    zip_t* zip = fonte ? zip_open_from_source(fonte, ZIP_RDONLY, &erro) : nullptr;
    if (zip == nullptr) {
        // The source is freed here only on failure, because once the open succeeds the archive
        // owns it.
        if (fonte) {
            zip_source_free(fonte);
        }
        zip_error_fini(&erro);
        // An unreadable archive gives an empty list rather than a failure.
        return entradas;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(zip, i, 0, &st);
        // Sized from the entry's uncompressed size, so one read fills the buffer.
        QByteArray dados(static_cast<qsizetype>(st.size), '\0');
        zip_file_t* f = zip_fopen_index(zip, i, 0);
        zip_fread(f, dados.data(), st.size);
        zip_fclose(f);
        entradas.emplace_back(QString::fromUtf8(st.name), dados);
    }
    // Discards the archive without writing anything back.
    zip_discard(zip);
    zip_error_fini(&erro);
    return entradas;
}

QStringList JanelaConexaoTest::arquivos(const QString& pasta) const {
    // Hidden files are included and names are sorted, so comparisons do not depend on directory
    // order.
    return QDir(path(pasta)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

void JanelaConexaoTest::publicaRecebido(const testsupport::ArquivoRecebidoTeste& arquivo,
                                        const QString& prefixo, const QString& codigo) {
    // For example, prefix "P" with code "123" gives "P123", the archive "P123.zsg" and the entry
    // "P123.TXT".
    const QString nome = prefixo + (codigo.isEmpty() ? arquivo.codsbg() : codigo);
    const QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString zsg = pasta.filePath(nome + QStringLiteral(".zsg"));
    const QByteArray conteudo = arquivo.bytes();
    int codigo = 0;
    zip_t* zip = zip_open(QFile::encodeName(zsg).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    ASSERT_NE(zip, nullptr) << codigo;
    // The buffer is not copied, so `conteudo` must stay alive until zip_close writes the archive.
    zip_source_t* fonte =
        zip_source_buffer(zip, conteudo.constData(), static_cast<zip_uint64_t>(conteudo.size()), 0);
    ASSERT_NE(fonte, nullptr);
    const QByteArray entrada = (nome + QStringLiteral(".TXT")).toUtf8();
    ASSERT_GE(zip_file_add(zip, entrada.constData(), fonte, ZIP_FL_ENC_UTF_8), 0);
    // The archive exists on disk only once zip_close succeeds; reading it before then would find
    // nothing complete.
    ASSERT_EQ(zip_close(zip), 0);
    QFile f(zsg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Uploads under "REC/"; the temporary folder and its archive go away when `pasta` leaves
    // scope.
    servidor().put(QStringLiteral("REC/") + nome + QStringLiteral(".zsg"), f.readAll());
}

QStringList JanelaConexaoTest::textos() {
    QStringList t;
    // The shown list keeps growing through a test until it is cleared.
    for (const auto& m : platform::ui::MessageBoxSeam::shown()) {
        t << m.text;
    }
    return t;
}

int JanelaConexaoTest::controles() {
    return ctx.Conexao_Banco.scalar(QStringLiteral("SELECT COUNT(*) FROM CONTROLES")).toInt();
}

QStringList JanelaConexaoTest::linhas(const QString& sql) {
    const auto rs = ctx.Conexao_Banco.query(sql);
    QStringList saida;
    for (int i = 0; i < rs.recordCount(); ++i) {
        QStringList valores;
        for (int j = 0; j < rs.fieldCount(); ++j) {
            const QVariant v = rs.at(i, j);
            // Reals are fixed at 15 significant digits, so 11144477735 prints whole, for example
            // "11144477735|NULL|M-1".
            valores << (v.isNull()                        ? QStringLiteral("NULL")
                        : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15)
                                                          : v.toString());
        }
        saida << valores.join(u'|');
    }
    return saida;
}

}  // namespace exchangetest
