#pragma once

#include "korconn/KorConn.h"
#include "platform/com/Object.h"

#include <QString>
#include <QStringList>

namespace korconn {

// The refusal of a transfer while an update waits for the restart.
inline const QString TextoAguardandoReinicio = QStringLiteral(
    "Atenção...\r\n\r\n"
    "O Sistema KorMov está aguardando que o computador\r\n"
    "seja reiniciado para completar a instalação das atualizações disponíveis");

// The updater program in the library's folder, which the Run entry starts.
inline const QString ProgramaAtualizador = QStringLiteral("korupdate");

// The installed file that a package's component replaces, empty for a
// component that is none of the installation's. Packages are saved in "UPD"
// under this name in lower case followed by "_" (kormov_, korupdate_,
// libkorconn.so_, vantzip.dll_, kormovhlp.chm_, dovoruv.dll_).
QString ArquivoDoComponente(const QString& componente);

// Update check and update lock (class "KorConn.Atualizar").
class Atualizar final : public platform::com::Object<_Atualizar> {
public:
    explicit Atualizar(platform::com::ServerModule& modulo);

    HRESULT raw_ExisteUpdateDoSistema(bool* resultado) override;
    HRESULT raw_TravarSistema() override;
    HRESULT raw_SistemaTravado(bool* resultado) override;

private:
    bool ExisteUpdateDoSistema();
    bool ListarAtualizacoes();
    bool VerificarVersaoArquivo(const QString& componente, const QString& versao,
                                QString& arquivoLocal);
    bool DownloadDeAtualizacaoDoSistema(const QString& arquivoRemoto, const QString& arquivoLocal);
    bool MontarListaDeArquivosAntigos(QStringList& lista, const QString& arquivo);
    void TravarSistema();
    bool SistemaTravado();

    // The packages the last check listed, in the server's order.
    QStringList pacotes_;
};

}  // namespace korconn
