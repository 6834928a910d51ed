// The library as the program meets it: registered by korregsvr, created by
// ProgID, called through KorConn.h, never linked.
#include "korconn/KorConn.h"
#include "platform/com/CriarObjeto.h"
#include "platform/com/Registration.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageBox.h"
#include "tests/korconn/BibliotecaInstalada.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace korconn::teste {
namespace {

using platform::Error;
using platform::com::CriarObjeto;
using platform::registry::Registry;

// The fixture adds nothing to BibliotecaInstalada. gtest builds a new fixture object for each
// test, so the unregistering, file deletion and registry damage below stay within their own test.
class Registro : public BibliotecaInstalada {};

// Creation is attempted only to see whether it fails: the result is the Error's number, with its
// description copied out when asked, or 0 when an object was created; the object is dropped.
std::int32_t ErroDeCriacao(const char* progid, QString* descricao = nullptr) {
    try {
        CriarObjeto(QString::fromLatin1(progid));
    } catch (const Error& e) {
        if (descricao) {
            *descricao = e.description();
        }
        return e.number();
    }
    return 0;
}

TEST_F(Registro, EveryClassIsCreatedByItsProgIdAndAnswersItsInterface) {
    const struct {
        const char* progid;
        std::function<void(const platform::com::Ptr<platform::com::IUnknown>&)> usar;
    } casos[] = {
        {ProgIdBarraDeProgresso,
         [](const auto& objeto) {
             auto barra = objeto.template as<_BarraDeProgresso>();
             // A value written and read back through the property shows that calls reach a live
             // object and not just an interface pointer.
             barra->PutBarraDeProgressoLigada(7);
             EXPECT_EQ(barra->GetBarraDeProgressoLigada(), 7);
         }},
        {ProgIdMovimento, [](const auto& objeto) { objeto.template as<_Movimento>(); }},
        {ProgIdAtualizar, [](const auto& objeto) { objeto.template as<_Atualizar>(); }},
        {ProgIdFatura,
         [](const auto& objeto) { objeto.template as<_Fatura>()->PutCargaInicial(false); }},
        {ProgIdErro,
         [](const auto& objeto) {
             // Clearing any pending error info first gives Tratar nothing to report, so the seam
             // must record no message box.
             platform::com::clearErrorInfo();
             objeto.template as<_Erro>()->Tratar();
             EXPECT_TRUE(platform::ui::MessageBoxSeam::shown().empty());
         }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.progid);
        const auto objeto = CriarObjeto(QString::fromLatin1(caso.progid));
        // An ASSERT failure here ends the whole test, not just this case.
        ASSERT_TRUE(objeto);
        caso.usar(objeto);
    }
}

TEST_F(Registro, TheEarlierIdentifierOfFaturaYieldsFatura) {
    const auto fatura = CriarObjeto<_Fatura>(ProgIdFatura);
    platform::com::Ptr<_Fatura> antiga;
    // The earlier _Fatura IID must be answered by the same object with the same pointer, so
    // callers compiled against either identifier reach one implementation.
    ASSERT_EQ(fatura->QueryInterface(IID__Fatura_1_0, antiga.put()), platform::com::S_OK);
    EXPECT_EQ(antiga.get(), fatura.get());
    EXPECT_THROW(fatura.as<_Erro>(), Error);
}

TEST_F(Registro, RegistrationNamesTheLibraryAndItsApartmentModel) {
    const Registry reg;
    // The default value of InprocServer32 must be the library's canonical path, so the registered
    // entry does not depend on how the path was spelled at registration.
    const QString chave = platform::com::clsidKey(CLSID_Erro) + QStringLiteral("\\InprocServer32");
    EXPECT_EQ(reg.text(chave, {}), QFileInfo(biblioteca()).canonicalFilePath());
    EXPECT_EQ(reg.text(chave, QStringLiteral("ThreadingModel")), QStringLiteral("Apartment"));
    EXPECT_EQ(reg.text(QStringLiteral("HKEY_CLASSES_ROOT\\KorConn.Fatura\\CLSID"), {}),
              platform::com::uuidText(CLSID_Fatura));
    EXPECT_TRUE(reg.keyExists(QStringLiteral("HKEY_CLASSES_ROOT\\Interface\\") +
                              platform::com::uuidText(IID__Fatura_1_0)));
}

TEST_F(Registro, UnregisteringRemovesTheEntriesAndCreationFails) {
    // -u unregisters the library and must exit with status 0 before the registry is inspected.
    ASSERT_EQ(korregsvr({QStringLiteral("-u"), biblioteca()}), 0);
    const Registry reg;
    EXPECT_FALSE(reg.keyExists(QStringLiteral("HKEY_CLASSES_ROOT\\KorConn.Erro")));
    EXPECT_FALSE(reg.keyExists(platform::com::clsidKey(CLSID_Erro)));
    EXPECT_FALSE(reg.keyExists(QStringLiteral("HKEY_CLASSES_ROOT\\TypeLib\\") +
                               platform::com::uuidText(LIBID_KorConn)));
    QString descricao;
    // Creation must fail with erroCriacaoObjeto, and its description must name the ProgID and the
    // reason.
    EXPECT_EQ(ErroDeCriacao(ProgIdErro, &descricao), platform::com::erroCriacaoObjeto);
    EXPECT_TRUE(descricao.contains(QStringLiteral("KorConn.Erro")));
    EXPECT_TRUE(descricao.contains(QStringLiteral("classe não registrada")));
}

TEST_F(Registro, AMissingLibraryMakesCreationFail) {
    // Only the file is removed; its registration stays, so creation finds the class but not the
    // library.
    ASSERT_TRUE(QFile::remove(biblioteca()));
    QString descricao;
    EXPECT_EQ(ErroDeCriacao(ProgIdMovimento, &descricao), platform::com::erroCriacaoObjeto);
    EXPECT_TRUE(descricao.contains(QStringLiteral("biblioteca não encontrada")));
}

TEST_F(Registro, KorregsvrReportsEachFailureByItsStatus) {
    // A file with a library's name but plain text contents, which cannot be loaded as a library.
    QFile texto(path(QStringLiteral("libTexto.so")));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("texto");
    texto.close();
    // The path of the module containing hresultOf, a loadable library that is not this one; the
    // table expects status 4 for it.
    const QString plataforma =
        platform::com::modulePath(reinterpret_cast<const void*>(&platform::com::hresultOf));
    const struct {
        QStringList argumentos;
        int status;
    } casos[] = {
        {{}, 1},
        {{QStringLiteral("-x"), biblioteca()}, 1},
        {{path(QStringLiteral("libAusente.so"))}, 3},
        {{texto.fileName()}, 3},
        {{plataforma}, 4},
        {{QStringLiteral("-s"), biblioteca()}, 0},
    };
    // The table's statuses are: no arguments or an unknown option give 1, a missing or unloadable
    // file gives 3, the platform module gives 4, and "-s" on the library gives 0. The failure
    // message shows the arguments joined by spaces.
    for (const auto& caso : casos) {
        EXPECT_EQ(korregsvr(caso.argumentos), caso.status)
            << caso.argumentos.join(u' ').toStdString();
    }
}

TEST_F(Registro, ARegistryThatCannotBeWrittenFailsTheRegistration) {
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("KORMOV.reg"))));
    // A folder named like the registry file takes its place, so registering cannot write it and
    // must exit with 5.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("KORMOV.reg")));
    EXPECT_EQ(korregsvr({QStringLiteral("-s"), biblioteca()}), 5);
}

}  // namespace
}  // namespace korconn::teste
