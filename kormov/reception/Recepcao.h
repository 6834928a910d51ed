#pragma once

#include "kormov/common/registros/DescricaoRegistros.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <array>
#include <bitset>
#include <utility>
#include <vector>

class QLabel;
class QProgressBar;

namespace kormov {

struct Contexto;
class ChaveLinha;
}  // namespace kormov

namespace platform::db {
class Recordset;
}  // namespace platform::db

namespace kormov {

// What the reconciliation reads once for the whole invoice instead of once
// per life (defined beside it).
struct LeituraUnicaConferencia;

// The VIDAS_COB rows a reception stored, kept so that the reconciliation
// need not read them back: each life's key as it was stored and its run of
// coverages, in file order.
struct CoberturasGravadas {
    struct Vida {
        QString subgrupo;
        qint64 fatura = 0;
        qint64 refatura = 0;
        double certificado = 0;
        double movimento = 0;
        double sequencia = 0;
        // Its coverages: coberturas[inicio, fim).
        size_t inicio = 0;
        size_t fim = 0;
    };
    struct Cobertura {
        qint16 ramo = 0;
        qint16 codigo = 0;
        double capital = 0;
    };
    std::vector<Vida> vidas;
    std::vector<Cobertura> coberturas;
    // False once a life was stored under a value whose stored form is not
    // plainly known here: the reconciliation then reads the table.
    bool completas = true;
    // Every kept life is of the first one's invoice, which had no row in
    // the table before it: the table's rows of that invoice are these.
    bool soDoArquivo = false;
};

// The largest received file taken: a real invoice of 50,000 lives is about
// 17 MiB, and nothing larger is read at all.
inline constexpr qint64 kTamanhoMaximoRecebido = 512LL * 1024 * 1024;

// The reception of a file the insurer returned ("REC" folder): it is checked
// against the integrity rules and loaded line by line in one transaction on
// the shared connection, each line unscrambled, keyed and handed to the
// handler of its record type, which cuts the line into its record object and
// calls the matching writer of Atualizacao. Either the whole file is loaded,
// or nothing of it.
//
// The communication window is the caller: it binds its progress bar and wait
// label (ctx.Barra_Progresso, ctx.Label_Mensagem), sets
// ctx.Subgrupo_Atual.Codigo to the file's sub-group and calls Recebe on the
// run's one instance (Instancia_Recepcao).
class Recepcao {
public:
    explicit Recepcao(Contexto& ctx);

    // Receives the file at pFile: an invoice return, or with NOVO_SUBGRUPO
    // the initial load of a new group. True when it was loaded; every
    // failure is raised (0x80040001), with nothing of the file stored.
    bool Recebe(const QString& pFile, bool NOVO_SUBGRUPO = false);

    // Empties the per-line state; the loader calls it before every line.
    void Limpa_Variaveis();

    // The layout generation of the lines being read: true new, false old.
    // Set by each header record; kept from one reception to the next.
    bool layoutNovo() const { return Layout_Novo; }
    // The version the last integrity pass read from a header record.
    const QString& versaoArquivo() const { return Versao_Arquivo; }

    // Record handlers, called by the dispatch with Linha_Atual holding the
    // unscrambled line; each takes its fields where DescricaoRegistros.h
    // says they lie.
    void Registro_00();
    void Registro_01();
    void Registro_02();
    void Registro_02_Antigo();
    void Registro_02_Novo();
    void Grava_Cobertura(quint8 Tip_Dep, const std::array<QString, 15>& percentuais,
                         const QString& plano);
    void Registro_03();
    void Registro_03_Antigo();
    void Registro_03_Novo();
    void Registro_04();
    void Registro_05_Novo();
    void Registro_06(bool& NOVO_SUBGRUPO);
    void Registro_06_Antigo_SeparaDados();
    void Registro_06_Novo_SeparaDados();
    void Registro_06_GravaVida();
    void Registro_05_Antigo();
    void Registro_07();
    void Registro_07_Antigo_SeparaDados();
    void Registro_07_Novo_SeparaDados();
    void Registro_08();
    void Registro_09();
    void Registro_12();
    void Registro_13();
    void Registro_14();
    void Registro_15();
    void Registro_16();
    void Registro_17();
    void Registro_19();
    void Registro_10_Antigo();
    void Registro_10_Novo();
    void Registro_11_Antigo();
    void Registro_11_Novo();
    void Registro_20();

    // True when the version text of a header record means the new layout.
    static bool versaoNova(const QString& versao);

private:
    using Tratador = void (Recepcao::*)();
    // The handler of a record type in a layout generation; none for types
    // outside 0 to 20, which are read and kept only as keys.
    static Tratador tratadorDe(int tipo, bool layoutNovo);

    bool recebeArquivo(const QString& pFile, bool NOVO_SUBGRUPO);
    bool Verifica_Integridade(const QString& path);
    void Processa_Arquivo(const QString& path, bool& NOVO_SUBGRUPO);
    void Ajusta_Planos();
    // The reconciliation of the invoice's current lives with MOVIMENTO.
    void Confere_Movimento();
    void Confere_Vida(const platform::db::Recordset& Rs_Vidas, const LeituraUnicaConferencia& lido);
    void Atualiza_Movimento(platform::db::Recordset& Rs_Vidas);
    void Carrega_Vida_Movimento(const platform::db::Recordset& Rs_Vidas,
                                const LeituraUnicaConferencia& lido);
    // Keeps the coverage rows ATUALIZA_VIDAS stored for the life under the
    // key values it bound.
    void guardaCoberturas(const CPY_Vida& vida, const QVariant& certificado,
                          const QVariant& movimento, const QVariant& sequencia);
    void Instala_PDF();
    void despacha(int tipo);

    // Sets the record's Key and key properties from the current line.
    void chaveDoRegistro(ChaveLinha& registro, QString& Key) const;
    // Registers a key of its own for part of a line (a coverage group).
    void registraChaveParcial(const QString& chave);

    void mostraEspera(const QString& legenda, qint64 maximo);
    void escondeEspera();
    void avancaProgresso(qint64 quanto);
    // Today as the reception's rows take it: read once per file (every row
    // of one reception carries the same day, and the clock's time-zone
    // look-up is not repeated per line).
    const QDate& hoje();
    const QString& hojeSerial();

    Contexto& ctx_;

    bool Layout_Novo = false;
    QString Versao_Arquivo;
    // What the last integrity pass found wrong, in the user's words (the
    // line and the fault); empty when it accepted the file.
    QString Motivo_Recusa;
    // The record types the last integrity pass counted.
    std::bitset<21> Tipos_Presentes;
    // Whether the load stored the invoice record of the file.
    bool Fatura_Recebida = false;
    QString Flag_CPF_Aceito = QStringLiteral("N");
    QString Caminho_Recebido;
    QString Linha_Atual;
    ChaveRecebida Chave_Linha;
    // Prepared by Recebe for the provisional-CPF test of the life records:
    // the policy number and its text.
    struct {
        qint32 Numero_Apolice = 0;
        QString Texto_Apolice;
    } Calculo_CPF_Aceito;
    // The initial-load flag of the load in progress, for the life records.
    bool* novoSubgrupo_ = nullptr;
    // The fields of the life record being read.
    CPY_Vida Vida;

    // Record 01's processing date and the cut-off date of the old movement
    // numbering, both as 8-digit day serials.
    QString Data_Processamento_Arquivo;
    QString Data_Corte_Movimento;

    // Today, read by hoje() at the first need of each reception.
    QDate Data_Hoje;
    QString Data_Hoje_Serial;

    // The coverage rows of this reception's lives.
    CoberturasGravadas Coberturas_Gravadas;
};

// The run's one reception object, made on its first use.
Recepcao& Instancia_Recepcao(Contexto& ctx);

}  // namespace kormov
