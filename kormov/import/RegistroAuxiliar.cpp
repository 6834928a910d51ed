/*
 * Turns the fields held in the context (the line's Registro_Movimento and its coverage slots) into
 * one intermediate record string, and maps a field that failed to fit back to the line error it
 * stands for. Monta_Registro_Auxiliar reads numeric fields through inteiro, which throws
 * ValorNaoCabe naming the field and, for coverages, the slot. falhaDoCampo turns that field and
 * slot into a rejection fragment and flag. Dates in the context are day serials and are read back
 * to QDate before the record is built.
 */
#include "kormov/import/RegistroAuxiliar.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/import/NumerosDaLinha.h"
#include "platform/settings/ProgramFolder.h"

namespace kormov {
namespace {

using Campo = CampoLinhaMovimentoCob;

// A numeric field of the record: blanks around, digits; empty is 0. Anything
// else is refused as a value that does not fit the field.
qint64 inteiro(const QString& texto, Campo campo, int slot = -1) {
    // Plain digits of up to 18 go straight through. Anything else is trimmed: empty text counts as
    // 0, and a sign is refused even though toLongLong would accept it, so "+5" raises ValorNaoCabe
    // rather than giving 5.
    if (const auto n = soAlgarismos(texto, 18)) {
        return *n;
    }
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        return 0;
    }
    bool ok = !t.startsWith(u'+') && !t.startsWith(u'-');
    const qint64 valor = ok ? t.toLongLong(&ok) : 0;
    if (!ok) {
        throw ValorNaoCabe(campo, slot,
                           QStringLiteral("O valor \"%1\" não é um número.").arg(texto));
    }
    return valor;
}

// The serial is trimmed first, so padding around the field does not make a date invalid.
QDate dataSerial(const QString& serial) {
    return dataDoSerial(serial.trimmed());
}

}  // namespace

QString caminhoRegistroAuxiliar(const QString& tag, const QString& codsbg) {
    // For tag "VNV_" and sub-group code "123", the name is "LAYOUT_VNV_123.txt" inside the program
    // folder.
    return platform::programPath(QStringLiteral("LAYOUT_") + tag + codsbg + QStringLiteral(".txt"));
}

QString Monta_Registro_Auxiliar(const Contexto& ctx) {
    const RegistroMovimento& r = ctx.Registro_Movimento;
    DadosLinhaMovimentoCob d;
    // The movement type is parsed before anything else because it decides the record's shape; a
    // non-numeric type throws here with the Tipo_Movimento field.
    d.Tipo_Movimento = static_cast<int>(inteiro(r.Tipo_Movimento, Campo::Tipo_Movimento));
    d.Tipo = static_cast<int>(inteiro(r.Tipo, Campo::Tipo));
    d.CPF = inteiro(r.CPF, Campo::CPF);
    d.Nome = r.Nome.texto();
    FormaLinhaMovimentoCob forma;
    forma.datasSerial = true;
    // An exclusion (type 3) is built from movement type, person type, CPF and name alone; none of
    // the later fields are parsed, so bad values in them cannot raise for an exclusion.
    forma.soIdentificacao = d.Tipo_Movimento == 3;
    if (forma.soIdentificacao) {
        return Monta_Linha_Movimento_Cob(d, forma);
    }
    d.Data_Nascimento = dataSerial(r.Data_Nascimento);
    d.Sexo = static_cast<int>(inteiro(r.Sexo, Campo::Sexo));
    d.Estado_Civil = static_cast<int>(inteiro(r.Estado_Civil, Campo::Estado_Civil));
    d.Matricula = r.Matricula.texto();
    d.Documento_Numero = r.Documento_Numero.texto();
    d.Documento_Digito = r.Documento_Digito.texto();
    d.Documento_Orgao = r.Documento_Orgao.texto();
    d.Documento_Emissao = r.Documento_Emissao;
    d.Plano = static_cast<int>(inteiro(r.Plano, Campo::Plano));
    d.Cargo = r.Cargo.texto();
    d.Admissao = dataSerial(r.Admissao);
    // The salary text holds cents, so "150000" becomes 1500.00.
    d.Salario = static_cast<double>(inteiro(r.Salario, Campo::Salario)) / 100;
    d.Coberturas.reserve(kSlotsCoberturaLinha);
    // Each coverage slot is parsed with its index k, so a bad capital raises with the slot and
    // falhaDoCampo can pick that slot's own fragment.
    for (int k = 0; k < kSlotsCoberturaLinha; ++k) {
        const CoberturaMovimento& slot = ctx.Coberturas_Movimento[static_cast<size_t>(k)];
        d.Coberturas.push_back({slot.Ramo, slot.Cobertura,
                                static_cast<double>(inteiro(slot.Valor, Campo::Capital, k))});
    }
    // The one movement date fills the vigency start, the period start and the movement date alike.
    const QDate movimento = dataSerial(r.Data_Movimento);
    d.Inicio_Vigencia = movimento;
    d.Inicio_Periodo = movimento;
    d.Data_Movimento = movimento;
    d.CPF_Titular = inteiro(r.CPF_Titular, Campo::CPF_Titular);
    d.Certificado = inteiro(r.Certificado, Campo::Certificado);
    d.Beneficiario = r.Beneficiario.texto();
    d.Grupo_Origem = static_cast<int>(inteiro(r.Grupo_Origem, Campo::Grupo_Origem));
    d.Plano_Origem = static_cast<int>(inteiro(r.Plano_Origem, Campo::Plano_Origem));
    // Import files carry neither the titular's certificate nor a new CPF.
    d.Certificado_Titular = 0;
    d.CPF_Novo = 0;
    return Monta_Linha_Movimento_Cob(d, forma);
}

// Document number, digit and issuing body share the RG emission fragment. A ramo, coverage or
// capital uses the slot's entry in capitaisMapa when the slot is within its range, and the generic
// capital fragment otherwise, as for slot -1. CPF_Novo, and any field not listed, falls back to
// the invalid-CPF fragment.
FalhaCampo falhaDoCampo(const ValorNaoCabe& erro) {
    switch (erro.campo()) {
        case Campo::Tipo_Movimento:
            return {fragmento::TipoMov, FlagErro::Tipo_Movimento};
        case Campo::Tipo:
            return {fragmento::TitConj, FlagErro::Tipo_Titular_Conjuge};
        case Campo::CPF:
            return {fragmento::CPFInvalido, FlagErro::CPF};
        case Campo::Nome:
            return {fragmento::Nome, FlagErro::Nome};
        case Campo::Sexo:
            return {fragmento::Sexo, FlagErro::Sexo};
        case Campo::Estado_Civil:
            return {fragmento::EstCivil, FlagErro::Estado_Civil};
        case Campo::Matricula:
            return {fragmento::Matricula, FlagErro::Matricula};
        case Campo::Documento_Numero:
        case Campo::Documento_Digito:
        case Campo::Documento_Orgao:
            return {fragmento::EmissaoRG, FlagErro::Emissao};
        case Campo::Plano:
            return {fragmento::Plano, FlagErro::Plano};
        case Campo::Cargo:
            return {fragmento::Cargo, FlagErro::Cargo};
        case Campo::Salario:
            return {fragmento::Salario, FlagErro::Salario};
        case Campo::Ramo:
        case Campo::Cobertura:
        case Campo::Capital:
            if (erro.slot() >= 0 && erro.slot() < static_cast<int>(capitaisMapa().size())) {
                const auto& mapa = capitaisMapa()[static_cast<size_t>(erro.slot())];
                return {mapa.fragmento, mapa.flag};
            }
            return {fragmento::Capital, FlagErro::Capital};
        case Campo::CPF_Titular:
            return {fragmento::IdentTit, FlagErro::Id_Titular_Conjuge};
        case Campo::Certificado:
        case Campo::Certificado_Titular:
            return {fragmento::Certificado, FlagErro::Num_Certificado};
        case Campo::Beneficiario:
            return {fragmento::Beneficiario, FlagErro::Beneficiario};
        case Campo::Grupo_Origem:
            return {fragmento::GrupoDE, FlagErro::Grupo_DE};
        case Campo::Plano_Origem:
            return {fragmento::PlanoDE, FlagErro::Plano_DE};
        case Campo::CPF_Novo:
            break;
    }
    return {fragmento::CPFInvalido, FlagErro::CPF};
}

}  // namespace kormov
