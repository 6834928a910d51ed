/*
 * Declares the identifiers and interfaces of the KorConn library's objects: a library identifier
 * and version, five ProgIDs and five matching class identifiers, and one abstract interface per
 * class, each carrying its own iid. Every interface derives from platform::com::IUnknown and
 * declares pure virtual members that return an HRESULT; its inline wrappers pass that HRESULT to
 * platform::com::check and hand back the out value. Destructors are protected, so a caller cannot
 * delete an interface pointer, and the object's lifetime is left to what stands behind IUnknown.
 * _Fatura's identifier is the one for version 1.1, with the older 1.0 identifier kept beside it.
 */
#pragma once

// The type library of the connection library "KorConn" (version 1.1): the five
// classes a caller creates by ProgID through platform::com::CriarObjeto, and
// their interfaces. Callers include this header only; they never link the
// library.
//
// Each member has its raw form (result code, result in the last parameter)
// and a wrapper of the same name that returns the result and raises the
// library's error as platform::Error:
//
//   auto erro = platform::com::CriarObjeto<korconn::_Erro>(korconn::ProgIdErro);
//   erro->Tratar();

#include "platform/com/Com.h"
#include "platform/com/ErrorInfo.h"

#include <QString>
#include <QVariant>

#include <cstdint>

namespace korconn {

using platform::com::HRESULT;

// The library identifier that pairs with VersaoBibliotecaTipos below.
inline constexpr QUuid LIBID_KorConn{0xebbac34d, 0xe924, 0x4996, 0x87, 0xcb, 0xd6,
                                     0xb0,       0x5e,   0x4c,   0xb5, 0xec};
inline constexpr auto VersaoBibliotecaTipos = "1.1";

// The names passed to CriarObjeto; each has the class identifier of the same suffix below.
inline constexpr auto ProgIdBarraDeProgresso = "KorConn.BarraDeProgresso";
inline constexpr auto ProgIdMovimento = "KorConn.Movimento";
inline constexpr auto ProgIdAtualizar = "KorConn.Atualizar";
inline constexpr auto ProgIdFatura = "KorConn.Fatura";
inline constexpr auto ProgIdErro = "KorConn.Erro";

inline constexpr QUuid CLSID_BarraDeProgresso{0xc8a700d3, 0x64a3, 0x4de3, 0x85, 0x9b, 0xf9,
                                              0xfd,       0x7e,   0x5d,   0x95, 0x50};
inline constexpr QUuid CLSID_Movimento{0xae26c9d3, 0xb490, 0x4df5, 0xa3, 0xb4, 0xcf,
                                       0x31,       0x32,   0x7a,   0x43, 0xec};
inline constexpr QUuid CLSID_Atualizar{0xbd3dbcc4, 0x426a, 0x42b7, 0x87, 0xc7, 0xb2,
                                       0x87,       0x52,   0xd1,   0x47, 0x59};
inline constexpr QUuid CLSID_Fatura{0x01127942, 0x4a24, 0x48c9, 0x82, 0xe7, 0x91,
                                    0x73,       0xc9,   0x57,   0x7a, 0xfe};
inline constexpr QUuid CLSID_Erro{0x26dbcbb5, 0x524d, 0x4a51, 0x8e, 0x64, 0x62,
                                  0x4b,       0x1d,   0xd0,   0xc9, 0x6f};

// The identifier of version 1.0 of _Fatura, still answered with _Fatura.
inline constexpr QUuid IID__Fatura_1_0{0xf50d6e6d, 0xc27d, 0x4bb5, 0xb9, 0x54, 0x8c,
                                       0x40,       0x92,   0x97,   0x6d, 0x1d};

// Each interface's iid is what a caller asks for; a mismatch with the object's interface means the
// object cannot be handed out as this type.
struct _BarraDeProgresso : platform::com::IUnknown {
    static constexpr QUuid iid{0xc324625c, 0xb019, 0x4506, 0x85, 0x60, 0xb9,
                               0x95,       0xb6,   0x77,   0x7c, 0x5c};

    // The switch is a 16-bit integer, not a bool, and both wrappers pass it through unchanged.
    virtual HRESULT get_BarraDeProgressoLigada(std::int16_t* valor) = 0;
    virtual HRESULT put_BarraDeProgressoLigada(std::int16_t valor) = 0;
    virtual HRESULT raw_Animar(const QString& pTipoDoAvi, const QString& pCaption,
                               const QString& pLabel, std::int32_t pValue, bool pAnimar) = 0;

    // The out value starts at 0, so 0 is what comes back if the raw call succeeds without writing
    // it.
    std::int16_t GetBarraDeProgressoLigada() {
        std::int16_t valor = 0;
        platform::com::check(get_BarraDeProgressoLigada(&valor));
        return valor;
    }
    void PutBarraDeProgressoLigada(std::int16_t valor) {
        platform::com::check(put_BarraDeProgressoLigada(valor));
    }
    // The raw form always takes pAnimar; only this wrapper defaults it to true.
    void Animar(const QString& pTipoDoAvi, const QString& pCaption, const QString& pLabel,
                std::int32_t pValue, bool pAnimar = true) {
        platform::com::check(raw_Animar(pTipoDoAvi, pCaption, pLabel, pValue, pAnimar));
    }

protected:
    // Protected and non-virtual: deleting through an interface pointer does not compile outside
    // the implementing class.
    ~_BarraDeProgresso() = default;
};

struct _Movimento : platform::com::IUnknown {
    static constexpr QUuid iid{0xe7d6ab1d, 0x4695, 0x446c, 0x94, 0xd9, 0x24,
                               0x30,       0x02,   0x8e,   0x0a, 0x0d};

    // The same pair of subgroup members as _Fatura declares, under a different iid.
    virtual HRESULT put_SubGrupo(const QString& valor) = 0;
    virtual HRESULT get_SubGrupo(QString* valor) = 0;
    virtual HRESULT raw_Enviar(bool* resultado) = 0;

    void PutSubGrupo(const QString& valor) { platform::com::check(put_SubGrupo(valor)); }
    QString GetSubGrupo() {
        QString valor;
        platform::com::check(get_SubGrupo(&valor));
        return valor;
    }
    // Starts false, so a success that leaves the result unwritten reads as false.
    bool Enviar() {
        bool resultado = false;
        platform::com::check(raw_Enviar(&resultado));
        return resultado;
    }

protected:
    ~_Movimento() = default;
};

struct _Atualizar : platform::com::IUnknown {
    static constexpr QUuid iid{0xc55c7cae, 0xd986, 0x49ee, 0xa4, 0x5c, 0xc9,
                               0xeb,       0x8e,   0xb7,   0x3a, 0x46};

    virtual HRESULT raw_ExisteUpdateDoSistema(bool* resultado) = 0;
    virtual HRESULT raw_TravarSistema() = 0;
    virtual HRESULT raw_SistemaTravado(bool* resultado) = 0;

    // Each query starts from false, so an unwritten result means no update and no lock.
    bool ExisteUpdateDoSistema() {
        bool resultado = false;
        platform::com::check(raw_ExisteUpdateDoSistema(&resultado));
        return resultado;
    }
    // Returns nothing; only a failing HRESULT is raised.
    void TravarSistema() { platform::com::check(raw_TravarSistema()); }
    bool SistemaTravado() {
        bool resultado = false;
        platform::com::check(raw_SistemaTravado(&resultado));
        return resultado;
    }

protected:
    ~_Atualizar() = default;
};

// Interface version 1.1.
struct _Fatura : platform::com::IUnknown {
    static constexpr QUuid iid{0x3b8df131, 0xd7c7, 0x49ae, 0x8f, 0x35, 0x0b,
                               0xa4,       0x0f,   0x45,   0xbd, 0xae};

    // The three variants are in-out pointers: the callee may rewrite the caller's values as well
    // as return a result.
    virtual HRESULT raw_DownLoadOCX(QVariant* StrFile, QVariant* StrDirServ, QVariant* StrDirWin,
                                    bool* resultado) = 0;
    virtual HRESULT put_CargaInicial(bool valor) = 0;
    virtual HRESULT put_SubGrupo(const QString& valor) = 0;
    virtual HRESULT get_SubGrupo(QString* valor) = 0;
    virtual HRESULT raw_Receber(bool* resultado) = 0;
    virtual HRESULT raw_ExcluirFaturasDoVantora() = 0;

    // Takes references rather than copies so that changes the object makes to the three variants
    // reach the caller.
    bool DownLoadOCX(QVariant& StrFile, QVariant& StrDirServ, QVariant& StrDirWin) {
        bool resultado = false;
        platform::com::check(raw_DownLoadOCX(&StrFile, &StrDirServ, &StrDirWin, &resultado));
        return resultado;
    }
    // A setter only: _Fatura has no getter for this value.
    void PutCargaInicial(bool valor) { platform::com::check(put_CargaInicial(valor)); }
    void PutSubGrupo(const QString& valor) { platform::com::check(put_SubGrupo(valor)); }
    QString GetSubGrupo() {
        QString valor;
        platform::com::check(get_SubGrupo(&valor));
        return valor;
    }
    bool Receber() {
        bool resultado = false;
        platform::com::check(raw_Receber(&resultado));
        return resultado;
    }
    // Nothing is returned; the only outcome a caller sees is whether check raises.
    void ExcluirFaturasDoVantora() { platform::com::check(raw_ExcluirFaturasDoVantora()); }

protected:
    ~_Fatura() = default;
};

// Unlike the others, this interface reports state left on the thread rather than taking arguments.
struct _Erro : platform::com::IUnknown {
    static constexpr QUuid iid{0xfdcfc7db, 0x1acd, 0x437b, 0xa0, 0xbd, 0xad,
                               0x61,       0x6b,   0x79,   0x01, 0x13};

    // Reports the error pending on the calling thread, which a handler leaves
    // there with platform::com::setErrorInfo(e); the report consumes it.
    virtual HRESULT raw_Tratar() = 0;

    // If no error is pending, what the report does depends on the object behind the interface.
    void Tratar() { platform::com::check(raw_Tratar()); }

protected:
    // Same protected destructor as the other interfaces.
    ~_Erro() = default;
};

}  // namespace korconn
