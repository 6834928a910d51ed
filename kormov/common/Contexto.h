#pragma once

#include "kormov/common/AbridorJanelas.h"
#include "kormov/common/ArquivoTXT.h"
#include "kormov/common/DadosLog.h"
#include "kormov/common/FaturaAtual.h"
#include "kormov/common/JanelaMestre.h"
#include "kormov/common/registros/RegistroMovimento.h"
#include "kormov/common/registros/RegistrosRecepcao.h"
#include "kormov/common/regras/CoberturasPlano.h"
#include "kormov/common/regras/DadosPlano.h"
#include "kormov/common/regras/DadosTitular.h"
#include "kormov/common/regras/ValoresCapital.h"
#include "kormov/database/SubgrupoAtual.h"
#include "platform/db/Connection.h"
#include "platform/printer/Printer.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTreeWidget>

#include <array>
#include <memory>

namespace kormov {

class Recepcao;

// The program's shared state: what every window, class and module of the main
// program reads and writes. One instance lives for the whole run (tests make
// their own); code reaches it by reference, never through a global.
struct Contexto {
    // The one connection to the local database, open from start-up to the end.
    platform::db::Connection Conexao_Banco;
    SubgrupoAtual Subgrupo_Atual;
    // The one text-file reader every caller shares: one file open at a time.
    ArquivoTXT Arquivo_Texto;
    // The movement being handled; never reset as a whole (see its header).
    RegistroMovimento Registro_Movimento;
    // The age the last Calcula_Idade computed.
    qint16 Idade_Calculada = 0;
    // The current plan's conditions and coverage list, as the last load left them.
    DadosPlano Dados_Plano;
    CoberturasPlano Coberturas_Plano;
    CoberturasMovimento Coberturas_Movimento;
    // The scale row and the capitals of the movement at hand.
    LimitesEscala Limites_Escala;
    ValoresCapital Valores_Capital;
    // The titular whose spouse and dependants follow him.
    DadosTitular Dados_Titular;
    // Beneficiary indicator stored with the loaded person before the change.
    quint8 Beneficiario_Anterior = 0;
    // The records of the received file being loaded; released after each run.
    RegistrosRecepcao Registros_Recepcao;
    // The key of the received line being loaded: its five parts joined, as
    // the line's key record is stored under in Registros_Recepcao.
    QString Chave_Registro;
    // The key of the last bank slip a reception stored (its last line's key).
    QString Chave_Boleto;
    // The invoice a reception loads or the chooser picked.
    FaturaAtual Fatura_Atual;
    // The invoices the received invoice record cancels (blank ones are "0").
    std::array<QString, 10> Faturas_Canceladas;
    // The one reception object of the run, made on its first use (it keeps
    // the layout generation of the last header it read from one file to the
    // next).
    std::shared_ptr<Recepcao> Instancia_Recepcao;
    // The values of the next CONTROLES row; fields not set repeat the last row's.
    DadosLog Dados_Log;

    // The main window, for the windows it opens (enable it again, refill its
    // lists, show a plan's conditions in its left column).
    QPointer<JanelaMestre> frmMestre;
    // How a window opens another by name; set by the frame for its lifetime
    // (tests set their own). Not owned.
    AbridorJanelas* Janelas = nullptr;
    // The controls of the window that runs a shared routine: it sets them
    // before the call. They keep the last window's controls, and read as empty
    // once that window is gone instead of dangling.
    QPointer<QTreeWidget> ListView_Atual;
    QPointer<QProgressBar> Barra_Progresso;
    QPointer<QLabel> Label_Mensagem;

    // The current printer and its drawing surface, shared as the program's
    // one Printer object: the print dialog chooses it, the documents draw on it.
    platform::printer::Printer Printer;
};

}  // namespace kormov
