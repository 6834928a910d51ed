// The page frame of the statement (page header, footer) and the blocks above
// the lives list: stipulator, broker and billing data, coverage percentages.
#include "kormov/common/Contexto.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/invoices/FigurasFatura.h"
#include "kormov/invoices/ImprimeFatura.h"
#include "kormov/invoices/TextosFatura.h"
#include "kormov/invoices/ValoresFatura.h"
#include "platform/errors/Error.h"
#include "platform/settings/Settings.h"

namespace kormov {

// While Y() is 0 the page in hand is used; any other cursor value means a page was already
// written, so the printer ejects and the cursor moves to 950, below this header's rows 100 to 690.
// The drawing runs through trata under the name "Cabeçalho Fatura".
void Imprime_Fatura::CABECALHO_FATURA() {
    trata(QStringLiteral("Cabeçalho Fatura"), [this] {
        if (Y() != 0) {
            ctx_.Printer.newPage();
            Y() = 950;
        }
        Figura_Logo(ctx_.Printer, 13700, 100, 2300, 670);

        // The insurer's legal entity: the first block for its own company code.
        const platform::Settings config;
        const bool primeiro = Rs_Parametro.text(QStringLiteral("SBG_CIA")).trimmed() ==
                              config.value(QStringLiteral("Fatura/Cia")).toString().trimmed();
        const QString n = primeiro ? QStringLiteral("1") : QStringLiteral("2");
        // Builds the settings key from the suffix n: when the company codes match, bloco("CNPJ")
        // reads Fatura/CNPJ1, otherwise Fatura/CNPJ2. Both sides of the comparison are trimmed, so
        // padding blanks in either value do not change the choice.
        auto bloco = [&](const char* chave) {
            return config.value(QStringLiteral("Fatura/") + QLatin1String(chave) + n).toString();
        };
        ctx_.Printer.setFontName(QStringLiteral("Arial"));
        fonte(12, true);
        texto(150, 100, bloco("Empresa"));
        // At 400 the 6-point line reaches into the 12-point line above it.
        fonte(6, false);
        texto(412, 100, bloco("Site"));
        texto(540, 100, bloco("Endereco"));
        texto(690, 100, bloco("CNPJ"));

        fonte(9, true);
        texto(550, 6000, QStringLiteral("APÓLICE"));
        texto(550, 8000, QStringLiteral("GRUPO"));
        texto(550, 10000, QStringLiteral("FATURA"));
        negrito(false);
        // The first nine characters of Codigo give the policy and the last four the group, each
        // read as a number so leading zeros drop: "0001234560042" prints 123456 and 42. Text that
        // is not a number reads as 0.
        texto(550, 6900, Format(run_->Codigo.left(9).toDouble(), QStringLiteral("###0")));
        texto(550, 8800, Format(run_->Codigo.right(4).toDouble(), QStringLiteral("###0")));
        texto(550, 10900, QString::number(run_->Fatura.Numero_Fatura));
    });
}

void Imprime_Fatura::DADOS_ESTIPULANTE() {
    platform::db::Recordset fatura = consulta(QStringLiteral(
        "SELECT * FROM FATURA WHERE FAT_CODSBG = ? AND FAT_FATURA = ? AND FAT_REFATURA = ?"));
    // A missing row stops the block before the frame is drawn, with error 3021 naming the invoice
    // as number/re-invoice, for example "Fatura 123/0 não encontrada no banco de dados."
    if (fatura.empty()) {
        throw platform::Error(3021, QString(),
                              QStringLiteral("Fatura %1/%2 não encontrada no banco de dados.")
                                  .arg(run_->Fatura.Numero_Fatura)
                                  .arg(run_->Fatura.Numero_Refatura));
    }
    // The frame is drawn inside its place: its top below the descenders of the
    // insurer's registration line, its bottom on the coverage frame's top,
    // which its place overlaps, so that no rule runs through "DADOS DO SEGURO".
    Figura_Moldura(ctx_.Printer, 100, 850, 16000, 1450, kTopoRodape);

    // Three columns of rows from 1300 to 2100, 200 twips apart: stipulator labels at 160 with
    // values at 1160, the middle labels at 5200 with values at 6000, the broker at 7900/9000 and
    // billing at 13150/14500.
    fonte(8, true);
    texto(950, 160, QStringLiteral("DADOS DO ESTIPULANTE"));
    texto(950, 7900, QStringLiteral("DADOS DO CORRETOR"));
    texto(950, 13150, QStringLiteral("DADOS DA COBRANÇA"));

    fonte(7, false);
    const platform::db::Recordset& p = Rs_Parametro;
    auto par = [&](const char* campo) { return p.value(QLatin1String(campo)); };
    const QString nove = QStringLiteral("#########");

    texto(1300, 160, QStringLiteral("Estipulante      :"));
    texto(1300, 1160, textoValor(par("SBG_ESTIPULANTE")));
    texto(1500, 160, QStringLiteral("Subestipulante:"));
    texto(1500, 1160, textoValor(par("SBG_NOME")));
    texto(1700, 160, QStringLiteral("Endereço        :"));
    texto(1700, 1160, textoValor(par("SBG_ENDERECO")));
    texto(1900, 160, QStringLiteral("Cep                 :"));
    // The postal code is split around a hyphen drawn at 1550: "12345678" prints as "12345", "-",
    // "678".
    const QString cep = textoValor(par("SBG_CEP"));
    texto(1900, 1160, cep.left(5));
    texto(1900, 1550, QStringLiteral("-"));
    texto(1900, 1610, cep.right(3));
    texto(2100, 160, QStringLiteral("E-mail             :"));
    texto(2100, 1160, textoValor(par("SBG_EMAIL")));

    // A prestamista statement shows the policy taken from Codigo, as in the header. Any other
    // shows the VG policy, and adds "/" and the AP number only when that number is not blank after
    // trimming, so a lone VG policy has no trailing slash.
    if (prestamista()) {
        texto(1300, 5200, QStringLiteral("Apólice   :"));
        texto(1300, 6000, Format(run_->Codigo.left(9).toDouble(), QStringLiteral("###0")));
    } else {
        texto(1300, 5200, QStringLiteral("Ap.VG/AP  :"));
        texto(1300, 6000, formataValor(par("SBG_APOLICE_VG"), nove));
        const QString ap = formataValor(par("SBG_APOLICE_AP"), nove).trimmed();
        if (!ap.isEmpty()) {
            texto(1300, 6700, QStringLiteral("/"));
            texto(1300, 6745, ap);
        }
    }
    texto(1500, 5200, QStringLiteral("CNPJ         :"));
    texto(1500, 6000, textoValor(par("SBG_CGC")));
    texto(1700, 5200, QStringLiteral("Cidade       :"));
    texto(1700, 6000, textoValor(par("SBG_CIDADE")));
    texto(1900, 5200, QStringLiteral("UF              :"));
    texto(1900, 6000, textoValor(par("SBG_ESTADO")));
    texto(2100, 5200, QStringLiteral("Fone           :"));
    // The label's blanks and colon end at 5987: at 6000 the number would
    // read as one word with them.
    texto(2100, 6040, textoValor(par("SBG_TELEFONE")));

    texto(1300, 7900, QStringLiteral("Corretor           :"));
    texto(1300, 9000, textoValor(par("SBG_CORRETOR")));
    texto(1500, 7900, QStringLiteral("E-mail Corretor:"));
    texto(1500, 9000, textoValor(par("SBG_EMAIL_CORRETOR")));
    texto(1700, 7900, QStringLiteral("Código Susep  :"));
    texto(1700, 9000, textoValor(par("SBG_SUSEP")));
    texto(1900, 7900, QStringLiteral("EV/EA/AA        :"));
    // Each slash sits 50 twips before the code that follows it, and each code starts 750 twips
    // after the previous one (9000, 9750, 10500).
    texto(1900, 9000, formataValor(par("SBG_ESTR_VENDA"), nove));
    texto(1900, 9700, QStringLiteral("/"));
    texto(1900, 9750, formataValor(par("SBG_ESTR_APOIO"), nove));
    texto(1900, 10450, QStringLiteral("/"));
    texto(1900, 10500, formataValor(par("SBG_ACAO_APOIO"), nove));
    texto(2100, 7900, QStringLiteral("UOP                 :"));
    texto(2100, 9000, formataValor(par("SBG_UOP"), nove));

    auto fat = [&](const char* campo) { return fatura.value(QLatin1String(campo)); };
    texto(1300, 13150, QStringLiteral("Data de Emissão      :"));
    texto(1300, 14500, dataValor(fat("FAT_DTEMISS")));
    texto(1500, 13150, QStringLiteral("Período de Vigência :"));
    texto(1500, 14500, dataValor(fat("FAT_DTINICVIG")));
    // At 15335 the end date touches the "à" and reads as one word with it;
    // the two stand a blank apart, the date still inside the block's frame.
    texto(1500, 15235, QStringLiteral("à"));
    texto(1500, 15350, dataValor(fat("FAT_DTTERMVIG")));
    texto(1700, 13150, QStringLiteral("Vencimento              :"));
    texto(1700, 14500, dataValor(fat("FAT_DTVENCTO")));
    texto(1900, 13150, QStringLiteral("Lanç. Financeiro       :"));
    texto(1900, 14500, textoValor(fat("FAT_LANC_FINAN")));
    texto(2100, 13150, QStringLiteral("Fatura Quitada FCA :"));
    texto(2100, 14500, textoValor(fat("FAT_NUMERO_FAC")));

    // The invoice row's SIAPE value is kept in Valor_SIAPE; apart from the page, this is what the
    // method leaves behind.
    Valor_SIAPE = numeroValor(fat("FAT_VALOR_SIAPE"));
}

// Keeps at most two distinct non-zero service codes from the rows the query returns, in order of
// first appearance, reading each row's first column before its second. Rows (0,7), (7,12), (34,0)
// give Servico_1 7 and Servico_2 12, and 34 is ignored.
void Imprime_Fatura::VERIFICA_SERVICO() {
    Servico_1 = 0;
    Servico_2 = 0;
    platform::db::Recordset rs = consulta(
        QStringLiteral("SELECT TX_COD_SERV1, TX_COD_SERV2 FROM TAXAS WHERE TX_CODSBG = ? AND "
                       "TX_FATURA = ? AND TX_REFATURA = ?"));
    for (; !rs.atEnd(); rs.moveNext()) {
        for (int coluna = 0; coluna < 2; ++coluna) {
            const auto codigo = qint16(numeroValor(rs.value(coluna)));
            if (codigo == 0) {
                continue;
            }
            if (Servico_1 == 0) {
                Servico_1 = codigo;
            } else if (codigo != Servico_1 && Servico_2 == 0) {
                Servico_2 = codigo;
            }
        }
    }
}

// Draws the coverage block's frame and headings and rebuilds its columns. Each distinct type-1
// coverage becomes one column, ordered by branch descending and then by coverage, with its branch,
// coverage and description at the same index of three parallel vectors. Service titles appear only
// for a non-zero Servico_1 or Servico_2, so VERIFICA_SERVICO must run first.
void Imprime_Fatura::MASCARA_PERC_COBERT() {
    Figura_Moldura(ctx_.Printer, 100, 2300, 16060, 9800, kTopoRodape);
    fonte(8, true);
    texto(2400, 160, QStringLiteral("DADOS DO SEGURO"));
    fonte(6, true);
    texto(2700, 300, QStringLiteral("Nº do Plano"));
    texto(2700, 1300, QStringLiteral("Dependentes"));
    if (Servico_1 != 0) {
        texto(2850, 2500, QStringLiteral("R$"));
        // The title for service code 34 starts 50 twips further left than the others: 2200 instead
        // of 2250 here, and 3250 instead of 3300 below.
        texto(2700, Servico_1 == 34 ? 2200 : 2250, tituloServico(Servico_1));
    }
    if (Servico_2 != 0) {
        texto(2850, 3600, QStringLiteral("R$"));
        texto(2700, Servico_2 == 34 ? 3250 : 3300, tituloServico(Servico_2));
    }
    texto(2700, 7900, QStringLiteral("PERCENTUAL POR COBERTURA"));

    platform::db::Recordset rs = consulta(QStringLiteral(
        "SELECT DISTINCT r.RC_COD_RAMO, r.RC_COD_COB, r.RC_DESCR FROM RAMO_COBERTURA r "
        "INNER JOIN PLANO_COBERTURA c ON c.COB_COD_RAMO = r.RC_COD_RAMO AND "
        "c.COB_COD_COB = r.RC_COD_COB "
        "INNER JOIN PLANO p ON p.PLA_CODSBG = c.COB_CODSBG AND p.PLA_PLANO = c.COB_PLANO "
        "WHERE c.COB_CODSBG = ? AND c.COB_FATURA = ? AND c.COB_REFATURA = ? AND c.COB_TIPO = 1 "
        "ORDER BY r.RC_COD_RAMO DESC, r.RC_COD_COB"));
    // The vectors are emptied before reading, because this method runs again at each page break of
    // the percentages and the columns must not pile up.
    Ramo_Percentual.clear();
    Cobertura_Percentual.clear();
    Descricao_Percentual.clear();
    Quantidade_Colunas = 0;
    // Headings are right-aligned on 4850, 5550, 6250 and onward, 700 apart. The percentages later
    // start 370 twips left of each edge, at 4480, 5180, 5880.
    Coluna_X = 4850;
    for (; !rs.atEnd(); rs.moveNext()) {
        const auto ramo = qint32(numeroValor(rs.value(0)));
        Ramo_Percentual.push_back(ramo);
        Cobertura_Percentual.push_back(qint32(numeroValor(rs.value(1))));
        Descricao_Percentual.push_back(textoValor(rs.value(2)));
        ++Quantidade_Colunas;
        direita(2950, Coluna_X, Descricao_Percentual.back().left(5).trimmed());
        Coluna_X += 700;
        // The flags are only raised here, never lowered, so once any listed coverage has one of
        // these branches they stay set.
        if (ramo == 779 || ramo == 930) {
            Tem_VG = true;
        }
        if (ramo == 825 || ramo == 817) {
            Tem_AP = true;
        }
    }
}

// Prints one line for each distinct (plan, type) pair under the headings MASCARA_PERC_COBERT
// draws. Each column's percentage is looked up on its own, so every line costs one query per
// coverage column. Type-1 lines then get the plan's service values on the same row.
void Imprime_Fatura::DADOS_PERC_COBERT() {
    MASCARA_PERC_COBERT();
    platform::db::Recordset pares = consulta(QStringLiteral(
        "SELECT DISTINCT COB_PLANO, COB_TIPO FROM PLANO_COBERTURA WHERE COB_CODSBG = ? AND "
        "COB_FATURA = ? AND COB_REFATURA = ? ORDER BY COB_PLANO, COB_TIPO"));
    for (; !pares.atEnd(); pares.moveNext()) {
        // The page test comes before the line advance. A page break redraws the frame and
        // headings, and the coverage columns are read again with them.
        if (Y() > 10900) {
            quebraPagina(false);
            MASCARA_PERC_COBERT();
            // The lines go on below the block's title, not over it.
            Y() = 2950;
        }
        const auto plano = qint16(numeroValor(pares.value(0)));
        const auto tipo = qint16(numeroValor(pares.value(1)));
        negrito(false);
        // Each line sits 150 twips below the previous one, so after a page break the first line
        // lands at 2950 + 150 = 3100.
        Y() += 150;
        texto(Y(), 500, Format(plano, QStringLiteral("###0")));
        Coluna_X = 4480;
        // A column with no matching row stays blank, but Coluna_X still advances by 700, which
        // keeps every percentage under its heading.
        for (size_t i = 0; i < Ramo_Percentual.size(); ++i) {
            platform::db::Recordset rs = consulta(
                QStringLiteral("SELECT c.COB_PERCCOB, p.PLA_TPDEPEND FROM PLANO_COBERTURA c "
                               "INNER JOIN PLANO p ON p.PLA_CODSBG = c.COB_CODSBG AND "
                               "p.PLA_PLANO = c.COB_PLANO WHERE c.COB_CODSBG = ? AND "
                               "c.COB_FATURA = ? AND c.COB_REFATURA = ? AND c.COB_PLANO = ? AND "
                               "c.COB_TIPO = ? AND c.COB_COD_RAMO = ? AND c.COB_COD_COB = ?"),
                {plano, tipo, Ramo_Percentual[i], Cobertura_Percentual[i]});
            if (!rs.empty()) {
                texto(Y(), 1700,
                      tipo == 1 ? Format(tipo, QStringLiteral("0"))
                                : formataValor(rs.value(1), QStringLiteral("0")));
                texto(Y(), Coluna_X, formataValor(rs.value(0), QStringLiteral("###.00")));
            }
            Coluna_X += 700;
        }
        // Service values print only on type-1 lines, and only when VERIFICA_SERVICO found at least
        // one service code.
        if (tipo == 1 && (Servico_1 != 0 || Servico_2 != 0)) {
            DADOS_SERVICO_PLANO(plano);
        }
    }
}

// Prints the plan's service charges on the current line from the first type-1 TAXAS row of the
// plan; with no row, nothing prints. Each of the row's two codes is matched against Servico_1 and
// Servico_2 to pick a column, so a value lands under its own service's heading whichever slot it
// sits in.
void Imprime_Fatura::DADOS_SERVICO_PLANO(qint16 lplano) {
    platform::db::Recordset rs = consulta(
        QStringLiteral("SELECT TX_COD_SERV1, TX_VAL_ASSIST1, TX_COD_SERV2, TX_VAL_ASSIST2 "
                       "FROM TAXAS WHERE TX_CODSBG = ? AND TX_FATURA = ? AND TX_REFATURA = ? "
                       "AND TX_PLANO = ? AND TX_TIPO = 1"),
        {lplano});
    if (rs.empty()) {
        return;
    }
    const auto servico1 = qint16(numeroValor(rs.value(0)));
    const auto servico2 = qint16(numeroValor(rs.value(2)));
    const QString valor1 = formataValor(rs.value(1), QStringLiteral("0.00"));
    const QString valor2 = formataValor(rs.value(3), QStringLiteral("0.00"));
    // A first-slot value prints at 2500 under Servico_1, a second-slot value at 2400, and either
    // one at 3450 under Servico_2.
    if (servico1 != 0) {
        if (servico1 == Servico_1) {
            texto(Y(), 2500, valor1);
        }
        if (servico1 == Servico_2) {
            texto(Y(), 3450, valor1);
        }
    }
    if (servico2 != 0) {
        if (servico2 == Servico_1) {
            texto(Y(), 2400, valor2);
        }
        if (servico2 == Servico_2) {
            texto(Y(), 3450, valor2);
        }
    }
}

namespace {

// The footer's three lines of 6-point legends: 100 twips apart each line's
// descenders ran into the next line's letters.
constexpr int kRodape1 = 10710;
constexpr int kRodape2 = 10835;
constexpr int kRodape3 = 10960;

}  // namespace

// Draws the footer frame and three legend lines, each a bold label followed by regular text, then
// advances the page counter and prints it. Prestamista statements use other second-column labels
// and move some legends.
void Imprime_Fatura::RODAPE() {
    Figura_Moldura(ctx_.Printer, 120, kTopoRodape, 16000, kTopoLugarRodape + 900 - kTopoRodape,
                   11906);
    fonte(6, true);
    texto(kRodape1, 120, QStringLiteral("TP = "));
    texto(kRodape2, 120, QStringLiteral("Tipo de Movimentação = "));
    texto(kRodape3, 120, QStringLiteral("Tipo de Segurado = "));
    if (prestamista()) {
        texto(kRodape1, 4300, QStringLiteral("                Coberturas = "));
        texto(kRodape2, 4300, QStringLiteral("                Coberturas = "));
        texto(kRodape3, 4310, QStringLiteral("                             QM = "));
    } else {
        texto(kRodape1, 4300, QStringLiteral("Cobertura de Vida em Grupo = "));
        texto(kRodape2, 4300, QStringLiteral("Cobertura de Acidentes Pessoais = "));
        texto(kRodape3, 4300, QStringLiteral("QM = "));
    }
    negrito(false);
    texto(kRodape1, 400, QStringLiteral("Tipo de Segurado / Movimentação"));
    texto(kRodape2, 1600, QStringLiteral("I-Inclusão A-Alteração R-Reabilitação E-Exclusão"));
    texto(kRodape3, 1350, QStringLiteral("1:Principal 2:Cônjuge 3:Dependente"));
    texto(kRodape1, 6200,
          QStringLiteral("CB:Cobertura Básica IEA:Indenização Especial por Acidente "
                         "IPA:Invalidez por Acidente"));
    texto(kRodape1, 11000,
          QStringLiteral("IPD:Invalidez por Doença  PRIT:Perda de Renda por Incapacidade "
                         "Temporária"));
    // In a prestamista run the second line's legends start 200 twips further left: 6200 and 10500
    // instead of 6400 and 10700.
    texto(kRodape2, prestamista() ? 6200 : 6400,
          QStringLiteral("MA:Morte Acidental IP:Invalidez por Acidente  DMH:Despesa Médico "
                         "Hospitalar"));
    texto(kRodape2, prestamista() ? 10500 : 10700,
          QStringLiteral("DIT:Diária Incapacidade Temporária  MAJ:Majoração "));
    texto(kRodape3, prestamista() ? 6200 : 4700, QStringLiteral("Quantidade de Meses "));
    fonte(7, true);
    // The counter rises before it is printed, so a run whose Pagina_Atual starts at 0 shows
    // "Página: 1" on its first footer.
    ++run_->Pagina_Atual;
    texto(11050, 15000, QStringLiteral("Página: ") + QString::number(run_->Pagina_Atual));
    negrito(false);
}

}  // namespace kormov
