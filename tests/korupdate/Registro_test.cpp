// Registration through korregsvr and the record of a run, on an installed
// program folder.
#include "korupdate/Componentes.h"
#include "korupdate/ReplacementSet.h"
#include "korupdate/modFuncao.h"
#include "korupdate/modRegisterServer.h"
#include "platform/errors/Error.h"
#include "platform/registry/Registry.h"
#include "tests/korupdate/PastaInstalada.h"

#include <QFile>

namespace korupdate::teste {
namespace {

const QString kProgId = QStringLiteral("HKEY_CLASSES_ROOT\\KorConn.Atualizar");

class Registro : public PastaInstalada {
protected:
    void SetUp() override {
        PastaInstalada::SetUp();
        SetarAppPath();
    }

    // A call that does not throw yields an Error numbered 0, so a missing failure shows up as a
    // number mismatch.
    static platform::Error Falha(const QString& biblioteca, bool registrar) {
        try {
            modRegisterServer::RegistrarComponente(biblioteca, registrar);
        } catch (const platform::Error& e) {
            return e;
        }
        return platform::Error(0, QString(), QString());
    }
};

TEST_F(Registro, TheRegistrationProgramIsWaitedForAndItsOutcomeChecked) {
    const platform::registry::Registry registro;
    const QString biblioteca = path(QStringLiteral("libKorConn.so"));
    // Unregistering first ensures that the key seen next comes from this registration.
    modRegisterServer::RegistrarComponente(biblioteca, false);
    EXPECT_FALSE(registro.keyExists(kProgId));
    modRegisterServer::RegistrarComponente(biblioteca, true);
    EXPECT_TRUE(registro.keyExists(kProgId));

    const QString semPermissao = QStringLiteral(
        "\r\nEsta operação não pode ser concluída\r\nCausa provável:\r\nTalvez você não tenha "
        "permissão de acesso ao computador para executar esta operação\r\nEntre em contado com "
        "seu Administrador do Sistema informando o conteúdo desta mensagem");
    EXPECT_EQ(modRegisterServer::MensagemSemPermissao(), semPermissao);

    // A library that does not load fails its registration.
    write(QStringLiteral("estranha.so"), "não é uma biblioteca");
    const struct {
        const char* caso;
        bool semPrograma;
        QString biblioteca;
        bool registrar;
        std::int32_t numero;
        QString descricao;
    } casos[] = {
        {"fails", false, path(QStringLiteral("estranha.so")), true, platform::erroPrograma,
         QStringLiteral("Inclusão de Registro")},
        {"cannot start", true, biblioteca, true, platform::vbObjectError,
         QStringLiteral("Inclusão de Registro")},
        {"cannot start, removal", true, biblioteca, false, platform::vbObjectError,
         QStringLiteral("Exclusão de Registro")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        if (caso.semPrograma) {
            // The removal is never undone, so every case after the first "cannot start" also runs
            // without korregsvr, and the order of the cases matters.
            QFile::remove(path(QStringLiteral("korregsvr")));
        }
        const platform::Error e = Falha(caso.biblioteca, caso.registrar);
        EXPECT_EQ(e.number(), caso.numero);
        EXPECT_EQ(e.source(), QStringLiteral("Módulo Register Server - Register Server REG"));
        // Every description is the action text followed by the permission message checked above.
        EXPECT_EQ(e.description(), caso.descricao + semPermissao);
    }
    // The failed attempts leave the earlier registration in place.
    EXPECT_TRUE(registro.keyExists(kProgId));
}

TEST_F(Registro, TheRecordOfARunCutShortOnlyEverTouchesComponentFiles) {
    const QByteArray registro = read(QStringLiteral("KORMOV.reg"));
    write(QStringLiteral("kormov.anterior"), "programa anterior");
    write(QStringLiteral("KORMOV.reg.anterior"), "outro");
    // The journal mixes a path leaving the folder, an absolute path, a file that is not a
    // component, one component and a malformed line. Only kormov may be restored from its kept
    // copy.
    write(ReplacementSet::journalName(),
          "../fora\t1\t0\nKORMOV.reg\t1\t0\n/etc/passwd\t0\t0\nkormov\t1\t0\nlinha solta\n");

    const auto devolvidos = ReplacementSet::recover(folder(), ArquivosSubstituiveis());

    ASSERT_EQ(devolvidos.size(), 1u);
    EXPECT_EQ(devolvidos[0], (ReplacementSet::Entry{QStringLiteral("kormov"), true, false}));
    EXPECT_EQ(read(QStringLiteral("kormov")), QByteArray("programa anterior"));
    EXPECT_FALSE(Existe(QStringLiteral("kormov.anterior")));
    // The non-component file keeps its contents, and its ".anterior" copy is left where it was.
    EXPECT_EQ(read(QStringLiteral("KORMOV.reg")), registro);
    EXPECT_TRUE(Existe(QStringLiteral("KORMOV.reg.anterior")));
    // Recovery deletes the journal once it has been replayed.
    EXPECT_FALSE(Existe(ReplacementSet::journalName()));
}

}  // namespace
}  // namespace korupdate::teste
