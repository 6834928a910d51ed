/*
 * Tests the COM-style layer: error numbers turned into failure codes and back through the pending
 * error slot, an Object answering QueryInterface and keeping its ServerModule loaded while
 * referenced, guarded and guardedOut turning a thrown Error into a code, a ClassFactory reporting
 * a constructor that raises, and CriarObjeto walking from a ProgID through the registry to a
 * library. The tests that set the pending error also take or clear it, so the next test starts
 * with nothing pending.
 */
#include "platform/com/CriarObjeto.h"
#include "platform/com/Object.h"
#include "platform/com/Registration.h"
#include "platform/registry/Registry.h"
#include "tests/support/ProgramFolderFixture.h"

#include <QFile>

namespace {

using namespace platform::com;
using platform::Error;
using platform::registry::Registry;
using platform::registry::Value;

// A test interface: the raw member returns a code and writes through a pointer, and Somar wraps it
// with check so that a failure reaches the caller as a thrown Error.
struct IContador : IUnknown {
    static constexpr QUuid iid{0x5f1c0a11, 0x1d2e, 0x4c7b, 0x9a, 0x01, 0x11,
                               0x22,       0x33,   0x44,   0x55, 0x66};
    virtual HRESULT raw_Somar(int parcela, int* total) = 0;
    int Somar(int parcela) {
        int total = 0;
        check(raw_Somar(parcela, &total));
        return total;
    }

protected:
    // Protected so that the object cannot be deleted through an IContador pointer; it ends only
    // through its reference count.
    ~IContador() = default;
};

// Differs from IContador::iid only in its last byte; Contador hands it to Object as an extra
// identity, which QueryInterface answers with the same pointer.
const QUuid kAlias{0x5f1c0a11, 0x1d2e, 0x4c7b, 0x9a, 0x01, 0x11, 0x22, 0x33, 0x44, 0x55, 0x67};

class Contador final : public Object<IContador> {
public:
    explicit Contador(ServerModule& m) : Object(m, {kAlias}) {}
    // guarded turns a thrown Error into a failing code and leaves the error pending, and Somar's
    // check raises it again in the caller.
    HRESULT raw_Somar(int parcela, int* total) override {
        return guarded([&] {
            if (parcela < 0) {
                throw Error(platform::erroPrograma, QStringLiteral("Contador - Somar"),
                            QStringLiteral("Parcela negativa"));
            }
            // The sum lives in the object, so Somar(2) and then Somar(3) give 2 and then 5.
            total_ += parcela;
            *total = total_;
        });
    }

private:
    int total_ = 0;
};

class Recusado final : public Object<IContador> {
public:
    // The constructor always raises, so no Recusado is ever made; the class exists to show how
    // ClassFactory reports a failed creation.
    explicit Recusado(ServerModule& m) : Object(m) {
        throw Error(platform::erroPrograma, QStringLiteral("Funções - Setar AppPath"),
                    QStringLiteral("sem pasta"));
    }
    HRESULT raw_Somar(int, int*) override { return S_OK; }
};

// Program numbers such as erroPrograma and erroSemArquivo come back unchanged, while small numbers
// are placed under 0x800A0000: 5 gives 0x800A0005 and 53 (0x35) gives 0x800A0035. Zero, which
// would read as success, becomes E_FAIL.
TEST(ComErrorInfo, FailureCodesOfErrorNumbers) {
    const struct {
        std::int32_t number;
        HRESULT expected;
    } cases[] = {
        {platform::erroPrograma, platform::erroPrograma},
        {platform::erroSemArquivo, platform::erroSemArquivo},
        {5, hr(0x800A0005u)},
        {53, hr(0x800A0035u)},
        {0, E_FAIL},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hresultOf(Error(c.number, {}, {})), c.expected) << c.number;
    }
}

// A failing code raises the pending error whole and empties the slot; with nothing pending, as in
// the second call, the Error carries the code itself as its number.
TEST(ComErrorInfo, CheckRaisesThePendingErrorWholeAndClearsIt) {
    setErrorInfo(Error(5, QStringLiteral("Funções - Completar String"), QStringLiteral("d")));
    try {
        check(hr(0x800A0005u));
        FAIL() << "no error raised";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 5);
        EXPECT_EQ(e.source(), QStringLiteral("Funções - Completar String"));
        EXPECT_EQ(e.description(), QStringLiteral("d"));
    }
    EXPECT_FALSE(errorInfo());
    try {
        check(E_NOINTERFACE);
        FAIL() << "no error raised";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), E_NOINTERFACE);
    }
}

// Success codes, S_FALSE included, raise nothing and leave the pending error where it is.
TEST(ComErrorInfo, SuccessLeavesAPendingErrorAlone) {
    setErrorInfo(Error(7, {}, {}));
    check(S_OK);
    check(S_FALSE);
    ASSERT_TRUE(errorInfo());
    EXPECT_EQ(errorInfo()->number(), 7);
    clearErrorInfo();
}

TEST(ComObject, AnswersItsInterfacesAndCountsReferences) {
    ServerModule module;
    // adopt takes the first reference as it stands: after reset below nothing holds the object and
    // the module may unload.
    auto contador = Ptr<IContador>::adopt(new Contador(module));
    EXPECT_FALSE(module.canUnload());
    const struct {
        QUuid iid;
        HRESULT expected;
    } cases[] = {
        {IUnknown::iid, S_OK},
        {IContador::iid, S_OK},
        {kAlias, S_OK},
        {IClassFactory::iid, E_NOINTERFACE},
    };
    // Each interface that is answered adds a reference and hands back the object's own pointer,
    // released at once so that contador keeps the only reference; a refused one leaves p null.
    for (const auto& c : cases) {
        void* p = nullptr;
        EXPECT_EQ(contador->QueryInterface(c.iid, &p), c.expected)
            << c.iid.toString().toStdString();
        EXPECT_EQ(p != nullptr, c.expected == S_OK);
        if (p) {
            EXPECT_EQ(p, contador.get());
            static_cast<IUnknown*>(p)->Release();
        }
    }
    EXPECT_EQ(contador->Somar(2), 2);
    EXPECT_EQ(contador.as<IContador>()->Somar(3), 5);
    EXPECT_THROW(contador.as<IClassFactory>(), Error);
    contador.reset();
    EXPECT_TRUE(module.canUnload());
}

TEST(ComObject, AMemberFailureComesBackAsTheProgramsError) {
    ServerModule module;
    auto contador = Ptr<IContador>::adopt(new Contador(module));
    try {
        // The thrown Error crosses the raw member as a code plus a pending error, and check raises
        // it again with its number, source and description.
        contador->Somar(-1);
        FAIL() << "no error raised";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), platform::erroPrograma);
        EXPECT_EQ(e.source(), QStringLiteral("Contador - Somar"));
        EXPECT_EQ(e.description(), QStringLiteral("Parcela negativa"));
    }
}

// guardedOut refuses a null out pointer with E_POINTER and leaves the value alone, writes the
// result on success, and on a raised Error returns that error's code, empties the out value and
// leaves the error pending.
TEST(ComObject, OutParameterMembersRefuseNullAndStartEmpty) {
    clearErrorInfo();
    const struct {
        bool nulo;
        bool levanta;
        HRESULT esperado;
        QString valor;
    } casos[] = {
        {true, false, E_POINTER, QStringLiteral("antes")},
        {false, false, S_OK, QStringLiteral("feito")},
        {false, true,
         hresultOf(Error(platform::erroSemArquivo, QStringLiteral("M"), QStringLiteral("falta"))),
         QString()},
    };
    for (const auto& caso : casos) {
        QString valor = QStringLiteral("antes");
        const HRESULT r = guardedOut(caso.nulo ? nullptr : &valor, [&] {
            if (caso.levanta) {
                throw Error(platform::erroSemArquivo, QStringLiteral("M"), QStringLiteral("falta"));
            }
            return QStringLiteral("feito");
        });
        EXPECT_EQ(r, caso.esperado);
        EXPECT_EQ(valor, caso.valor);
        // Taking the pending error empties the slot, so each case starts with nothing pending.
        const auto pendente = takeErrorInfo();
        EXPECT_EQ(pendente.has_value(), caso.levanta);
    }
    bool ligado = false;
    EXPECT_EQ(readProperty<bool>(nullptr, true), E_POINTER);
    EXPECT_EQ(readProperty(&ligado, true), S_OK);
    EXPECT_TRUE(ligado);
}

TEST(ComClassFactory, ACreationThatRaisesFailsWithThatError) {
    ServerModule module;
    {
        auto factory = Ptr<IClassFactory>::adopt(new ClassFactory<Recusado>(module));
        void* object = nullptr;
        // The factory returns the error's number as its code, writes no object and leaves the
        // error pending with its source.
        const HRESULT result = factory->CreateInstance(nullptr, IContador::iid, &object);
        EXPECT_EQ(result, platform::erroPrograma);
        EXPECT_EQ(object, nullptr);
        const auto error = takeErrorInfo();
        ASSERT_TRUE(error);
        EXPECT_EQ(error->source(), QStringLiteral("Funções - Setar AppPath"));

        auto good = Ptr<IClassFactory>::adopt(new ClassFactory<Contador>(module));
        Ptr<IContador> contador;
        EXPECT_EQ(good->CreateInstance(nullptr, IContador::iid, contador.put()), S_OK);
        EXPECT_EQ(contador->Somar(4), 4);
        // An outer object asks for aggregation, which the factory refuses.
        EXPECT_EQ(good->CreateInstance(contador.get(), IContador::iid, &object),
                  CLASS_E_NOAGGREGATION);
        // The server lock keeps the module loaded after every object and factory is gone, until
        // unlock balances it.
        EXPECT_EQ(good->LockServer(true), S_OK);
        contador.reset();
        factory.reset();
        good.reset();
        EXPECT_FALSE(module.canUnload());
        module.unlock();
    }
    EXPECT_TRUE(module.canUnload());
}

class CriarObjetoTest : public testsupport::ProgramFolderTest {};

// Returns the number of the Error that CriarObjeto raises, or 0 when creation succeeds.
std::int32_t creationError(const QString& progid, QString* description = nullptr) {
    try {
        CriarObjeto(progid);
    } catch (const Error& e) {
        if (description) {
            *description = e.description();
        }
        return e.number();
    }
    return 0;
}

TEST_F(CriarObjetoTest, NamesThatAreNoProgIdAreRefused) {
    // Each name breaks the ProgID shape in a different way: empty, no dot, a space, a backslash,
    // an empty part, a leading digit, and too long.
    const char* names[] = {"",
                           "KorConn",
                           "Kor Conn.Erro",
                           "KorConn\\CLSID",
                           "KorConn..Erro",
                           "1KorConn.Erro",
                           "KorConn.Erro.Com.Um.Nome.Longo.Demais.Para.Ser"};
    for (const char* name : names) {
        QString description;
        EXPECT_EQ(creationError(QString::fromUtf8(name), &description), erroCriacaoObjeto) << name;
        EXPECT_TRUE(description.contains(QStringLiteral("nome de classe inválido"))) << name;
    }
}

// Builds the chain one link at a time, from ProgID to CLSID to InprocServer32 to a library that
// loads and serves classes, and checks that each missing link gives its own description under the
// same error number.
TEST_F(CriarObjetoTest, EachMissingLinkGivesItsOwnClearError) {
    const QUuid clsid{0x0b8e5c6d, 0x1111, 0x4222, 0x83, 0x33, 0x44, 0x44, 0x55, 0x55, 0x66, 0x66};
    const QString progid = QStringLiteral("Teste.Classe");
    QString description;
    EXPECT_EQ(creationError(progid, &description), erroCriacaoObjeto);
    EXPECT_TRUE(description.endsWith(QStringLiteral("classe não registrada.")))
        << description.toStdString();

    Registry reg;
    ASSERT_TRUE(reg.setValue(progidKey(progid) + QStringLiteral("\\CLSID"), {},
                             Value::sz(uuidText(clsid))));
    EXPECT_EQ(creationError(progid, &description), erroCriacaoObjeto);
    EXPECT_TRUE(description.contains(QStringLiteral("biblioteca da classe não registrada")));

    const QString inproc = clsidKey(clsid) + QStringLiteral("\\InprocServer32");
    ASSERT_TRUE(reg.setValue(inproc, {}, Value::sz(path(QStringLiteral("libAusente.so")))));
    EXPECT_EQ(creationError(progid, &description), erroCriacaoObjeto);
    EXPECT_TRUE(description.contains(QStringLiteral("biblioteca não encontrada")));

    // A relative path is reported as not found, the same as a missing file.
    ASSERT_TRUE(reg.setValue(inproc, {}, Value::sz(QStringLiteral("relativo/lib.so"))));
    EXPECT_EQ(creationError(progid, &description), erroCriacaoObjeto);
    EXPECT_TRUE(description.contains(QStringLiteral("biblioteca não encontrada")));

    QFile texto(path(QStringLiteral("libTexto.so")));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("não é uma biblioteca");
    texto.close();
    ASSERT_TRUE(reg.setValue(inproc, {}, Value::sz(texto.fileName())));
    EXPECT_EQ(creationError(progid, &description), erroCriacaoObjeto);
    EXPECT_TRUE(description.contains(QStringLiteral("biblioteca inválida")));

    // A real library that serves no classes.
    const QString platformLibrary = modulePath(reinterpret_cast<const void*>(&hresultOf));
    ASSERT_FALSE(platformLibrary.isEmpty());
    ASSERT_TRUE(reg.setValue(inproc, {}, Value::sz(platformLibrary)));
    EXPECT_EQ(creationError(progid, &description), erroCriacaoObjeto);
    EXPECT_TRUE(description.contains(QStringLiteral("não é um componente")));
}

}  // namespace
