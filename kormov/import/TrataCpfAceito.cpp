/*
 * For each inclusion of the current sub-group, looks for an insured already on file who is the
 * same person under a provisional CPF, merges the inclusion into that insured and removes the
 * inclusion. TRATA_CPF_ACEITO reads all inclusions first, then calls ACHA_CPF_ACEITO for each one.
 * A match needs the same birth date and first name, a CPF whose first nine digits equal the prefix
 * built from policy and certificate, and no other new CPF. SALVA_DADOS_CPF_INCLUIDO and the
 * coverage query fill Registro_Movimento and Coberturas_Plano before Importacao runs the
 * alteration.
 */
#include "kormov/import/TrataCpfAceito.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/FieldValues.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/import/Importacao.h"
#include "platform/errors/Error.h"

#include <cmath>
#include <vector>

namespace kormov {
namespace {

// Only the first 10 characters are read, in the form yyyy/MM/dd; any other form gives an invalid
// date.
QDate dataArmazenada(const QString& texto) {
    return QDate::fromString(texto.left(10), QStringLiteral("yyyy/MM/dd"));
}

}  // namespace

// The first 9 characters of the sub-group code are read as the policy; text that is not a
// non-negative integer gives an empty prefix. A policy of up to 9999 takes 4 digits followed by 5
// of certificate, so policy 123 and certificate 45 give "012300045"; a larger policy takes 5
// digits and the certificate 4. rightJustified never truncates, so overlong parts give a length
// other than 9.
QString prefixoCpfAceito(const QString& codigoSubgrupo, double certificado) {
    bool ok = false;
    const qint64 apolice = codigoSubgrupo.left(9).trimmed().toLongLong(&ok);
    if (!ok || apolice < 0) {
        return {};
    }
    const bool curta = apolice <= 9999;
    return QString::number(apolice).rightJustified(curta ? 4 : 5, QLatin1Char('0')) +
           digitos(certificado).rightJustified(curta ? 5 : 4, QLatin1Char('0'));
}

// The first word is everything before the first space of the trimmed name. A one-word name is
// returned whole and an empty name gives empty.
void Obtem_primeiro_nome(const QString& nome, QString& primeiro) {
    const QString t = nome.trimmed();
    const qsizetype branco = t.indexOf(u' ');
    primeiro = branco < 0 ? t : t.left(branco);
}

TrataCpfAceito::TrataCpfAceito(Contexto& ctx, EstadoImportacao& estado, AvisosImportacao& avisos)
    : ctx_(ctx), estado_(estado), avisos_(avisos) {}

void TrataCpfAceito::TRATA_CPF_ACEITO() {
    try {
        // Read at once: each identification deletes the inclusion it merged.
        std::vector<Inclusao> inclusoes;
        {
            auto rs = ctx_.Conexao_Banco.query(
                QStringLiteral("SELECT MOV_CPF, MOV_TIPO, MOV_NOME, MOV_DTNASC FROM MOVIMENTO "
                               "WHERE MOV_CODSBG = ? AND MOV_TPMOV = 1"),
                {ctx_.Subgrupo_Atual.Codigo});
            for (; !rs.atEnd(); rs.moveNext()) {
                Inclusao i;
                i.CPF = rs.number(QStringLiteral("MOV_CPF"));
                i.Tipo = rs.number(QStringLiteral("MOV_TIPO"));
                i.Nome = rs.text(QStringLiteral("MOV_NOME"));
                Obtem_primeiro_nome(i.Nome, i.Primeiro_Nome);
                i.Nascimento = dataArmazenada(rs.text(QStringLiteral("MOV_DTNASC")));
                inclusoes.push_back(std::move(i));
            }
        }
        for (const Inclusao& inclusao : inclusoes) {
            // An inclusion with no first name or no valid birth date cannot be matched and is
            // skipped.
            if (!inclusao.Primeiro_Nome.isEmpty() && inclusao.Nascimento.isValid()) {
                ACHA_CPF_ACEITO(inclusao);
            }
            avisos_.processaEventos();
        }
    } catch (const platform::Error& e) {
        throw e.withSource(QStringLiteral("Trata CPF aceito"));
    }
}

// Only the first candidate that passes every check is merged, and the function then returns;
// candidates are rows of this sub-group that are not inclusions and share the birth date.
void TrataCpfAceito::ACHA_CPF_ACEITO(const Inclusao& inclusao) {
    auto& banco = ctx_.Conexao_Banco;
    const QString& codigo = ctx_.Subgrupo_Atual.Codigo;
    // Among people born the same day, one who already carries a new CPF is
    // met before one who carries none.
    auto candidatos = banco.query(
        QStringLiteral("SELECT MOV_CPF, MOV_TIPO, MOV_NOME, MOV_CERTIFIC, MOV_CPF_NOVO, "
                       "MOV_IDTITCONJ FROM MOVIMENTO WHERE MOV_CODSBG = ? AND MOV_TPMOV <> 1 "
                       "AND MOV_DTNASC = ? ORDER BY MOV_CPF_NOVO DESC"),
        {codigo, Formata_Data_AMD(inclusao.Nascimento)});
    for (; !candidatos.atEnd(); candidatos.moveNext()) {
        QString primeiro;
        Obtem_primeiro_nome(candidatos.text(QStringLiteral("MOV_NOME")), primeiro);
        if (primeiro != inclusao.Primeiro_Nome) {
            continue;
        }
        const double cpf = candidatos.number(QStringLiteral("MOV_CPF"));
        const QString prefixo =
            prefixoCpfAceito(codigo, candidatos.number(QStringLiteral("MOV_CERTIFIC")));
        // The candidate's CPF is padded to 11 digits and its first nine must equal the prefix.
        // With prefix "012300045", CPF 1230004512 becomes "01230004512" and matches; an empty or
        // overlong prefix never matches.
        if (prefixo.size() != 9 ||
            digitos(cpf).rightJustified(11, QLatin1Char('0')).left(9) != prefixo) {
            continue;
        }
        const double cpfNovo = candidatos.number(QStringLiteral("MOV_CPF_NOVO"));
        // A candidate already tied to another new CPF is skipped. One already tied to this
        // inclusion's CPF is taken again.
        if (cpfNovo != 0 && cpfNovo != inclusao.CPF) {
            continue;
        }

        const double tipo = candidatos.number(QStringLiteral("MOV_TIPO"));
        // The writes below commit only at the end, and the early return after leSegurado is
        // reached without that commit.
        platform::db::Transaction transacao(banco);
        SALVA_DADOS_CPF_INCLUIDO(inclusao);
        RegistroMovimento& r = ctx_.Registro_Movimento;
        // The record carries the old CPF and type, with the inclusion's CPF as the new one. A
        // titular gets twelve zeros as titular CPF; anyone else gets the stored MOV_IDTITCONJ.
        r.CPF = digitos(cpf);
        r.Tipo = digitos(tipo);
        r.CPF_Novo = digitos(inclusao.CPF);
        r.CPF_Titular = tipo == 1 ? QStringLiteral("000000000000")
                                  : digitos(candidatos.number(QStringLiteral("MOV_IDTITCONJ")));

        // The insured keeps the coverages he holds; the alteration computes
        // his main capital again from the inclusion's salary.
        for (CoberturaPlano& item : ctx_.Coberturas_Plano.Itens) {
            item.Valor = 0;
            item.Valor_Anterior = 0;
        }
        auto cob = banco.query(
            QStringLiteral("SELECT MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR FROM MOVIMENTO_COB "
                           "WHERE MOV_COB_CODSBG = ? AND MOV_COB_CPF = ? AND MOV_COB_TIPO = ?"),
            {codigo, cpf, tipo});
        // Stored coverages fill the plan items that have the same ramo and code; a stored coverage
        // with no plan item is ignored, and items with no stored coverage stay 0.
        for (; !cob.atEnd(); cob.moveNext()) {
            const qint16 ramo = inteiroCampo(cob, QStringLiteral("MOV_COB_RAMO"));
            const qint16 cobertura = inteiroCampo(cob, QStringLiteral("MOV_COB_COD"));
            for (CoberturaPlano& item : ctx_.Coberturas_Plano.Itens) {
                if (item.Ramo == ramo && item.Cobertura == cobertura) {
                    item.Valor = numeroCampo(cob, QStringLiteral("MOV_COB_VALOR"));
                }
            }
        }

        Importacao alteracao(ctx_, estado_, avisos_);
        // When the insured cannot be read, nothing is updated or deleted.
        if (!alteracao.leSegurado()) {
            return;
        }
        alteracao.Trata_Alteracao();
        const QVariantList segurado{codigo, cpf, tipo};
        // A spouse's or dependant's alteration takes the titular's new CPF;
        // the identified person keeps his own.
        banco.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_CPF_NOVO = ? WHERE MOV_CODSBG = ? "
                                     "AND MOV_CPF = ? AND MOV_TIPO = ?"),
                      {inclusao.CPF, codigo, cpf, tipo});
        // The import flag is set only when the whole mass is being imported.
        if (estado_.Massa_Toda) {
            banco.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_FLGIMPORT = 'S' "
                                         "WHERE MOV_CODSBG = ? AND MOV_CPF = ? AND MOV_TIPO = ?"),
                          segurado);
        }
        // The inclusion goes only once the insured holds its data.
        const QVariantList incluido{codigo, inclusao.CPF, inclusao.Tipo};
        // The inclusion's movement and coverage rows are deleted only after the alteration and the
        // updates.
        banco.execute(QStringLiteral("DELETE FROM MOVIMENTO WHERE MOV_CODSBG = ? AND MOV_CPF = ? "
                                     "AND MOV_TIPO = ?"),
                      incluido);
        banco.execute(QStringLiteral("DELETE FROM MOVIMENTO_COB WHERE MOV_COB_CODSBG = ? "
                                     "AND MOV_COB_CPF = ? AND MOV_COB_TIPO = ?"),
                      incluido);
        transacao.commit();
        return;
    }
}

// Copies the inclusion's stored data into Registro_Movimento in the forms the record uses: trimmed
// texts, day serials and numbers as digit text.
void TrataCpfAceito::SALVA_DADOS_CPF_INCLUIDO(const Inclusao& inclusao) {
    const auto rs = ctx_.Conexao_Banco.query(
        QStringLiteral("SELECT MOV_NOME, MOV_DTNASC, MOV_SEXO, MOV_ESTCIVIL, MOV_MATRICULA, "
                       "MOV_DOCTO_NUM, MOV_DOCTO_DIG, MOV_DOCTO_ORGAO, MOV_DOCTO_EMISS, MOV_PLANO, "
                       "MOV_CARGO, MOV_SALARIO, MOV_BENEF FROM MOVIMENTO WHERE MOV_CODSBG = ? "
                       "AND MOV_CPF = ? AND MOV_TIPO = ?"),
        {ctx_.Subgrupo_Atual.Codigo, inclusao.CPF, inclusao.Tipo});
    RegistroMovimento& r = ctx_.Registro_Movimento;
    r.Nome = rs.text(QStringLiteral("MOV_NOME")).trimmed();
    r.Matricula = rs.text(QStringLiteral("MOV_MATRICULA")).trimmed();
    r.Documento_Numero = rs.text(QStringLiteral("MOV_DOCTO_NUM")).trimmed();
    r.Documento_Digito = rs.text(QStringLiteral("MOV_DOCTO_DIG")).trimmed();
    r.Documento_Orgao = rs.text(QStringLiteral("MOV_DOCTO_ORGAO")).trimmed();
    r.Cargo = rs.text(QStringLiteral("MOV_CARGO")).trimmed();
    // The stored date is read in yyyy/MM/dd form and written back as a day serial, the form
    // Registro_Movimento holds dates in.
    r.Data_Nascimento = serialData(dataArmazenada(rs.text(QStringLiteral("MOV_DTNASC"))));
    r.Sexo = digitos(rs.number(QStringLiteral("MOV_SEXO")));
    r.Estado_Civil = digitos(rs.number(QStringLiteral("MOV_ESTCIVIL")));
    r.Documento_Emissao = rs.text(QStringLiteral("MOV_DOCTO_EMISS"));
    r.Plano = digitos(rs.number(QStringLiteral("MOV_PLANO")));
    // The record holds the salary in cents.
    r.Salario = digitos(std::round(rs.number(QStringLiteral("MOV_SALARIO")) * 100));
    r.Beneficiario = digitos(rs.number(QStringLiteral("MOV_BENEF")));
}

}  // namespace kormov
