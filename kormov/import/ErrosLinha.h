#pragma once

#include <QString>

#include <array>

namespace kormov {

// The fields of an imported line, one error flag each, in the order the
// import window lists them.
enum class FlagErro {
    Tipo_Movimento,
    Tipo_Titular_Conjuge,
    CPF,
    Nome,
    Data_Nascimento,
    Idade,
    Sexo,
    Estado_Civil,
    Matricula,
    Num_Documento,
    Dig_Documento,
    Orgao_Emissor,
    Emissao,
    Plano,
    Cargo,
    Admissao,
    Salario,
    Valor_MN,
    Valor_MA,
    Valor_IP,
    Valor_DMH,
    Valor_DIT,
    Valor_MAJ,
    Capital,
    Data_Movimento,
    Id_Titular_Conjuge,
    Num_Certificado,
    Beneficiario,
    Grupo_DE,
    Plano_DE,
};
inline constexpr int kQuantidadeFlagsErro = 30;

// The label the window shows for a flag ("Tipo de Movimento", "CPF", ...).
QString rotuloFlagErro(FlagErro flag);

// The error state of the line being validated: the text the rejected list
// shows, made of one fragment per failed check in the order the checks ran,
// and the flags of the fields that failed. A line is accepted exactly when
// its text is still empty when it reaches the writer.
struct ErroLinha {
    QString Texto_Erro_Linha;
    std::array<bool, kQuantidadeFlagsErro> Flags_Erro{};

    void limpaFlags() { Flags_Erro.fill(false); }
    void acrescenta(const QString& fragmento, FlagErro flag) {
        Texto_Erro_Linha += fragmento;
        Flags_Erro[static_cast<size_t>(flag)] = true;
    }
    // A fragment that no field's flag stands for.
    void acrescenta(const QString& fragmento) { Texto_Erro_Linha += fragmento; }
    bool flag(FlagErro f) const { return Flags_Erro[static_cast<size_t>(f)]; }
    bool aceita() const { return Texto_Erro_Linha.isEmpty(); }
};

// The fragments the checks append.
namespace fragmento {
inline const QString TipoMov = QStringLiteral("Tipo Mov. / ");
inline const QString MassaToda =
    QStringLiteral("Importação por Massa toda - coluna 1 deve ser 0 (zero)./ ");
inline const QString Movimentacoes = QStringLiteral(
    "Importação considerando as movimentações (inclusão / alteração / exclusão ) - coluna 1 deve "
    "ser 1, 2 ou 3. / ");
inline const QString AlteracaoInexistente =
    QStringLiteral("Tentativa de alteração de Segurado inexistente nesta apólice/grupo. /");
inline const QString ExclusaoInexistente =
    QStringLiteral("Tentativa de exclusão de Segurado inexistente nesta apólice/grupo. /");
inline const QString TitConj = QStringLiteral("Tit.Conj / ");
inline const QString PlanoNaoPermiteConjuge = QStringLiteral("Plano não permite Conjuge / ");
inline const QString TipoDependente = QStringLiteral("Tipo Dependente / ");
inline const QString TipoConjuge = QStringLiteral("Tipo Conjuge / ");
inline const QString CPFInvalido = QStringLiteral("CPF Inválido / ");
inline const QString NomeInvalido = QStringLiteral("Nome com Caracter(es) inválido(s). / ");
inline const QString Nome = QStringLiteral("Nome / ");
inline const QString DataNasc = QStringLiteral("Data Nasc. / ");
inline const QString Idade = QStringLiteral("Idade / ");
inline const QString Sexo = QStringLiteral("Sexo / ");
inline const QString EstCivil = QStringLiteral("Est.Civil / ");
inline const QString EmissaoRG = QStringLiteral("Emissão RG / ");
inline const QString Plano = QStringLiteral("Plano / ");
inline const QString Escala = QStringLiteral("Escala / ");
inline const QString Cargo = QStringLiteral("Cargo / ");
inline const QString DataAdmissao = QStringLiteral("Data Admissão / ");
inline const QString AdmissaoAposVigencia =
    QStringLiteral("Data Admissão maior que data de vigência / ");
inline const QString Salario = QStringLiteral("Salário / ");
inline const QString IdentTit = QStringLiteral("Ident.Tit. / ");
// A spouse or dependant can only follow a titular the sub-group holds or the
// file brought in an earlier line.
inline const QString TitularAusente =
    QStringLiteral("Titular não cadastrado nem incluído antes no arquivo / ");
// Fields of the intermediate record that only a value out of its form can
// overflow.
inline const QString Matricula = QStringLiteral("Matrícula / ");
inline const QString Certificado = QStringLiteral("Num. Certificado / ");
inline const QString Beneficiario = QStringLiteral("Beneficiário / ");
inline const QString GrupoDE = QStringLiteral("Grupo DE / ");
inline const QString PlanoDE = QStringLiteral("Plano DE / ");
inline const QString Capital = QStringLiteral("Capital / ");
// The last line of a file that ends in the middle of it.
inline const QString LinhaIncompleta =
    QStringLiteral("Linha incompleta: o arquivo termina antes do fim desta linha. / ");
}  // namespace fragmento

// The six capitals of the fixed coverage map: their fragment and flag.
struct CapitalMapa {
    qint16 cobertura;
    QString fragmento;
    FlagErro flag;
};
const std::array<CapitalMapa, 6>& capitaisMapa();

}  // namespace kormov
