/*
 * Validates the lines of an employer-defined layout. LAYOUT_PROPRIO_OK loads the layout and its
 * coverage columns, then opens the input and a private intermediate file. Each non-blank line is
 * cut into Registro_Movimento and checked by Valida_Layout_Proprio. That method turns the layout's
 * literals into the system's codes and normalises CPF, dates, salary and coverage values. It then
 * hands the line to the shared checks and writer held in comum_. The layout_ held from the first
 * step must be loaded before any line is checked, because every check dereferences it.
 */
#include "kormov/import/ValidacaoLayoutProprio.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/Mensagens.h"
#include "kormov/common/formatacao/Algarismos.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/registros/LinhasMovimento.h"
#include "kormov/common/regras/CarregaPlano.h"
#include "kormov/common/validacao/Validadores.h"
#include "kormov/import/RegistroAuxiliar.h"
#include "platform/errors/Error.h"
#include "platform/ui/MessageBox.h"

#include <QFile>

namespace kormov {
namespace {

// The fragments only this layout appends.
namespace proprio {
const QString MassaToda =
    QStringLiteral("Importação por Massa toda - Tipo de movimentação não deve ser informado. / ");
const QString Movimentacoes = QStringLiteral(
    "Importação considerando as movimentações (inclusão / alteração / exclusão ) - informar tipo "
    "de movimentação no arquivo TXT. / ");
const QString TitConj = QStringLiteral("Tit/Conj / ");
const QString DataAdmissao = QStringLiteral("Data Admissão / ");
const QString DataMov = QStringLiteral("Data Mov. / ");
const QString IdentTitular = QStringLiteral("Ident.Titular / ");
}  // namespace proprio

// The fields of the intermediate record that hold a value are 8 digits wide.
constexpr qsizetype kDigitosValor = 8;

// A field equals a literal of the layout: exactly, case included, the
// literal without the blanks around it.
bool casa(const QString& campo, const QString& literal) {
    // Only the literal is trimmed; the field arrives trimmed from its callers. A literal " I "
    // matches "I" but not "i".
    return campo == literal.trimmed();
}

QString semPontuacao(QString texto, QLatin1Char a, QLatin1Char b) {
    // Every occurrence of both characters is removed, e.g. "111.444.777-35" gives "11144477735".
    texto.remove(a).remove(b);
    return texto.trimmed();
}

// `digitos` divided by 10^casas and rounded to a whole number, halves away
// from zero, in exact integer arithmetic.
qint64 divideArredonda(qint64 valor, int casas) {
    qint64 divisor = 1;
    for (int i = 0; i < casas; ++i) {
        divisor *= 10;
    }
    // Adding half the divisor before dividing rounds halves up. With casas 2, 12345 gives (12345 +
    // 50) / 100 = 123 and 12350 gives 124; casas 0 leaves the value unchanged.
    return (valor + divisor / 2) / divisor;
}

QString oitoDigitos(qint64 valor) {
    // A value above 99999999 gives more than eight characters; callers test the length to refuse
    // it.
    return QString::number(valor).rightJustified(kDigitosValor, QLatin1Char('0'));
}

// A number written with only digits that no 8-digit field could hold even
// before any division is refused before it is read.
constexpr qsizetype kDigitosLidos = 18;

}  // namespace

ValidacaoLayoutProprio::ValidacaoLayoutProprio(Contexto& ctx, EstadoImportacao& estado,
                                               AvisosImportacao& avisos)
    : ctx_(ctx),
      estado_(estado),
      avisos_(avisos),
      comum_(ctx, estado, avisos),
      agora_(QDateTime::currentDateTime()) {}

void ValidacaoLayoutProprio::Matriz_Import_Cobert() {
    const auto colunas = leColunasCobertura(ctx_.Conexao_Banco, ctx_.Subgrupo_Atual.Codigo);
    size_t n = 0;
    for (const ColunaCoberturaLayout& c : colunas) {
        // Columns beyond the slot count are ignored; LAYOUT_PROPRIO_OK has already refused such
        // layouts.
        if (n >= ctx_.Coberturas_Movimento.size()) {
            break;
        }
        CoberturaMovimento& slot = ctx_.Coberturas_Movimento[n++];
        slot.Ramo = c.Ramo;
        slot.Cobertura = c.Cobertura;
        slot.Posicao = c.Posicao;
        slot.Tamanho = c.Tamanho;
        slot.Decimais = c.Decimais;
        slot.Formato = c.Formato;
        // Each mapped slot starts at "0" until the line's cut fills it.
        slot.Valor = QStringLiteral("0");
    }
}

bool ValidacaoLayoutProprio::LAYOUT_PROPRIO_OK(const QString& caminho) {
    try {
        const QString& codigo = ctx_.Subgrupo_Atual.Codigo;
        // Cleared first so a run that stops early leaves no stale path.
        estado_.Arquivo_Caminho.clear();
        // 1.
        layout_ = leLayoutProprio(ctx_.Conexao_Banco, codigo);
        if (!layout_) {
            platform::ui::msgBox(
                QStringLiteral("Definição do layout próprio não encontrada - "
                               "Importação não efetuada"));
            return false;
        }
        // 2-3. The record carries eight coverage values: a layout with more
        // columns would lose some of them, so it imports nothing.
        const qsizetype colunas =
            static_cast<qsizetype>(leColunasCobertura(ctx_.Conexao_Banco, codigo).size());
        if (colunas > kSlotsCoberturaLinha) {
            // The loaded layout is dropped so no half-accepted definition remains.
            layout_.reset();
            platform::ui::msgBox(textoColunasCoberturaDemais(colunas), platform::ui::Buttons::Ok,
                                 platform::ui::Icon::Exclamation, kTituloPrograma);
            return false;
        }
        // Without coverage columns the slots stay cleared and validaValores skips the coverage
        // values.
        estado_.Layout_Com_Coberturas = colunas > 0;
        Limpa_Coberturas_Movimento(ctx_);
        if (estado_.Layout_Com_Coberturas) {
            Matriz_Import_Cobert();
        }

        // 4-6.
        bool resultado = false;
        ArquivoTXT& entrada = ctx_.Arquivo_Texto;
        entrada.AbrirArquivo(caminho, ArquivoTXT::ParaLeitura, false);
        ArquivoTXT& auxiliar = comum_.arquivoAuxiliar();
        struct Fecha {
            ArquivoTXT& a;
            ArquivoTXT& b;
            AvisosImportacao& avisos;
            // Runs on every way out of the try block, return or exception. It ends the progress
            // display, clears the wait message and closes whichever file is still open.
            ~Fecha() {
                avisos.terminaProgresso();
                avisos.mensagemEspera(QString());
                if (a.aberto()) {
                    a.FecharArquivo();
                }
                if (b.aberto()) {
                    b.FecharArquivo();
                }
            }
        } fecha{entrada, auxiliar, avisos_};
        // Progress is set against the file's byte size but advanced by the characters of non-blank
        // lines, so it can finish short of the total.
        avisos_.iniciaProgresso(QFile(caminho).size());
        avisos_.mensagemEspera(QStringLiteral("Aguarde - Validando ..."));
        estado_.Arquivo_Caminho = caminhoRegistroAuxiliar(QStringLiteral("PROPRIO_"), codigo);
        criaArquivoPrivado(auxiliar, estado_.Arquivo_Caminho);

        // 7. The pass only reads the tables: one read transaction instead of
        // a lock taken and released by every lookup.
        platform::db::Transaction leitura(ctx_.Conexao_Banco);
        qint64 lido = 0;
        while (!entrada.AtEndOfStream()) {
            // Any line, even a blank one, makes the result true; only a file with no lines returns
            // false.
            resultado = true;
            // Flags are reset per line here, and the error text at the start of
            // Valida_Layout_Proprio.
            estado_.Erro_Linha.limpaFlags();
            const QString linha = entrada.LerLinha(caminho, false);
            // Blank lines are neither counted nor checked.
            if (!linha.trimmed().isEmpty()) {
                ++estado_.Qtd_Registros;
                lido += linha.size();
                avisos_.progresso(lido);
                avisos_.contador(estado_.Qtd_Registros);
                MONTA_TXT_LAYOUT_PROPRIO(ctx_, *layout_, estado_.Layout_Com_Coberturas, linha);
                Valida_Layout_Proprio();
            }
            avisos_.processaEventos();
        }
        leitura.commit();
        return resultado;
    } catch (const platform::Error& e) {
        // The error is rethrown with this pass named as its source.
        throw e.withSource(QStringLiteral("Layout Próprio"));
    }
}

void ValidacaoLayoutProprio::Valida_Layout_Proprio() {
    try {
        RegistroMovimento& r = ctx_.Registro_Movimento;
        ErroLinha& erro = estado_.Erro_Linha;
        const LayoutProprio& l = *layout_;

        // 1.
        erro.Texto_Erro_Linha.clear();

        // 2. Each literal is tried on the value the earlier one left.
        QString movimento = r.Tipo_Movimento.trimmed();
        // An empty movement is never recognised; "0" is accepted as it stands.
        const bool reconhecido =
            !movimento.isEmpty() &&
            (casa(movimento, l.LAY_LIT_INCLUSAO) || casa(movimento, l.LAY_LIT_ALTERACAO) ||
             casa(movimento, l.LAY_LIT_EXCLUSAO) || movimento == u"0");
        if (!reconhecido) {
            erro.acrescenta(fragmento::TipoMov, FlagErro::Tipo_Movimento);
        } else {
            // Because each test sees the value the previous one left, overlapping literals chain.
            // With inclusion literal "I" and alteration literal "1", an "I" becomes "1" and then
            // "2".
            if (casa(movimento, l.LAY_LIT_INCLUSAO)) {
                movimento = QStringLiteral("1");
            }
            if (casa(movimento, l.LAY_LIT_ALTERACAO)) {
                movimento = QStringLiteral("2");
            }
            if (casa(movimento, l.LAY_LIT_EXCLUSAO)) {
                movimento = QStringLiteral("3");
            }
            // 3. Against what the user declared of the file.
            if (movimento != u"0" && estado_.Massa_Toda) {
                erro.acrescenta(proprio::MassaToda, FlagErro::Tipo_Movimento);
            } else if (movimento == u"0" && !estado_.Massa_Toda) {
                erro.acrescenta(proprio::Movimentacoes, FlagErro::Tipo_Movimento);
            }
        }
        // An unrecognised movement is written back trimmed and keeps its error.
        r.Tipo_Movimento = movimento;

        // 4.
        if (l.LAY_TAM_TIPSEG != 0) {
            QString tipo = r.Tipo.trimmed();
            if (tipo.isEmpty() ||
                (!casa(tipo, l.LAY_LIT_TITULAR) && !casa(tipo, l.LAY_LIT_CONJUGE))) {
                erro.acrescenta(proprio::TitConj, FlagErro::Tipo_Titular_Conjuge);
            } else {
                if (casa(tipo, l.LAY_LIT_TITULAR)) {
                    tipo = QStringLiteral("1");
                }
                if (casa(tipo, l.LAY_LIT_CONJUGE)) {
                    tipo = QStringLiteral("2");
                }
            }
            r.Tipo = tipo;
        }

        // 5.
        const QString cpf = semPontuacao(r.CPF, QLatin1Char('-'), QLatin1Char('.'));
        bool cpfValido = false;
        // The CPF is written back without punctuation even when invalid; only an all-digit CPF is
        // reshaped to eleven digits and checked.
        r.CPF = cpf;
        if (soDigitos(cpf)) {
            r.CPF = cpfOnzeDigitos(cpf);
            cpfValido = Valida_CPF(r.CPF);
        }
        if (!cpfValido) {
            erro.acrescenta(fragmento::CPFInvalido, FlagErro::CPF);
        }

        // The stored person is looked up by the system's person type and the
        // CPF's digits, so it runs once both are normalised.
        if (reconhecido && (movimento == u"2" || movimento == u"3") &&
            !erro.flag(FlagErro::Tipo_Titular_Conjuge) && cpfValido) {
            comum_.VERIFICA_SEGURADO_EXISTE();
        }

        // 6. An exclusion carries only whom it excludes.
        if (movimento == u"3") {
            comum_.Gerar_Arquivo_auxiliar();
            return;
        }

        validaDatas();

        // 8. Never a reason to refuse the line.
        QString codigoCivil = r.Estado_Civil.trimmed();
        // A missing or unknown status becomes "5" and adds no error. Both desquitado and
        // divorciado map to "4".
        if (codigoCivil.isEmpty() ||
            (!casa(codigoCivil, l.LAY_LIT_SOLTEIRO) && !casa(codigoCivil, l.LAY_LIT_CASADO) &&
             !casa(codigoCivil, l.LAY_LIT_VIUVO) && !casa(codigoCivil, l.LAY_LIT_DESQUITADO) &&
             !casa(codigoCivil, l.LAY_LIT_DIVORCIADO))) {
            codigoCivil = QStringLiteral("5");
        } else {
            const std::pair<const QString*, const char16_t*> codigos[] = {
                {&l.LAY_LIT_SOLTEIRO, u"1"},   {&l.LAY_LIT_CASADO, u"2"},
                {&l.LAY_LIT_VIUVO, u"3"},      {&l.LAY_LIT_DESQUITADO, u"4"},
                {&l.LAY_LIT_DIVORCIADO, u"4"},
            };
            for (const auto& [literal, codigo] : codigos) {
                if (casa(codigoCivil, *literal)) {
                    codigoCivil = QString::fromUtf16(codigo);
                }
            }
        }
        r.Estado_Civil = codigoCivil;

        // 9.
        QString sexo = r.Sexo.trimmed();
        // The sex is written back only when recognised; otherwise the field stays as cut, with the
        // error added.
        if (sexo.isEmpty() ||
            (!casa(sexo, l.LAY_LIT_MASCULINO) && !casa(sexo, l.LAY_LIT_FEMININO))) {
            erro.acrescenta(fragmento::Sexo, FlagErro::Sexo);
        } else {
            if (casa(sexo, l.LAY_LIT_MASCULINO)) {
                sexo = QStringLiteral("1");
            }
            if (casa(sexo, l.LAY_LIT_FEMININO)) {
                sexo = QStringLiteral("2");
            }
            r.Sexo = sexo;
        }

        // 10.
        const SubgrupoAtual& sbg = ctx_.Subgrupo_Atual;
        // For a new sub-group, a missing or non-positive admission becomes the serial of
        // SBG_INICVIG.
        if (sbg.SBG_NOVO.trimmed() == u"S" &&
            (!ehNumerico(r.Admissao) || r.Admissao.trimmed().toLongLong() <= 0)) {
            // A new group's people count from the period's start.
            r.Admissao = serialData(sbg.SBG_INICVIG);
        }
        const QString admissao = r.Admissao.trimmed();
        // The admission must be all digits and not after the sub-group's end of validity,
        // SBG_TERMVIG.
        if (!soDigitos(admissao) || dataDoSerial(admissao) > sbg.SBG_TERMVIG) {
            erro.acrescenta(proprio::DataAdmissao, FlagErro::Admissao);
        }

        validaValores();

        // 12.
        if (l.LAY_TAM_DTMOV != 0) {
            const QString movimentoData = r.Data_Movimento.trimmed();
            const QDate data = dataDoSerial(movimentoData);
            // agora_ is taken when the object is built, so a pass that crosses midnight still
            // compares against its starting day.
            if (!soDigitos(movimentoData) || !data.isValid() || data > agora_.date()) {
                erro.acrescenta(proprio::DataMov, FlagErro::Data_Movimento);
            }
        }

        validaTitular();

        // 15.
        comum_.Valida_Layout_COMUM();
        comum_.Gerar_Arquivo_auxiliar();
    } catch (const platform::Error& e) {
        throw e.withSource(QStringLiteral("Valida Layout Próprio"));
    }
}

void ValidacaoLayoutProprio::validaDatas() {
    // 7. A birth date of today passes; the serial holds no time of day.
    const RegistroMovimento& r = ctx_.Registro_Movimento;
    const QString nascimento = r.Data_Nascimento.trimmed();
    const QDate data = dataDoSerial(nascimento);
    // A zero serial is refused outright, like a serial that does not convert or a date after
    // today.
    if (!soDigitos(nascimento) || nascimento.toLongLong() == 0 || !data.isValid() ||
        data > agora_.date()) {
        estado_.Erro_Linha.acrescenta(fragmento::DataNasc, FlagErro::Data_Nascimento);
    }
}

void ValidacaoLayoutProprio::validaValores() {
    RegistroMovimento& r = ctx_.Registro_Movimento;
    ErroLinha& erro = estado_.Erro_Linha;
    const LayoutProprio& l = *layout_;

    // 11. Salary in cents, from the decimal places the layout names.
    QString salario = semPontuacao(r.Salario, QLatin1Char(','), QLatin1Char('.'));
    if (salario.isEmpty()) {
        salario = QStringLiteral("0");
    }
    // The 18-digit cap keeps toLongLong within qint64.
    if (!soDigitos(salario) || salario.size() > kDigitosLidos) {
        erro.acrescenta(fragmento::Salario, FlagErro::Salario);
    } else {
        const qint64 valor = salario.toLongLong();
        // Decimal counts outside 1 to 5 are taken as 0. With 3 places, "1234567" becomes
        // divideArredonda(1234567, 1) = 123457 cents.
        const int casas = l.LAY_DEC_SALARIO >= 1 && l.LAY_DEC_SALARIO <= 5 ? l.LAY_DEC_SALARIO : 0;
        qint64 centavos = 0;
        if (casas <= 2) {
            centavos = valor * (casas == 0 ? 100 : casas == 1 ? 10 : 1);
        } else {
            centavos = divideArredonda(valor, casas - 2);
        }
        const QString texto = oitoDigitos(centavos);
        // A salary above eight digits of cents, e.g. 123456789, is refused instead of written.
        if (texto.size() > kDigitosValor) {
            erro.acrescenta(fragmento::Salario, FlagErro::Salario);
        } else {
            r.Salario = texto;
        }
    }

    // 14. Coverage values in whole units.
    if (!estado_.Layout_Com_Coberturas) {
        return;
    }
    for (CoberturaMovimento& slot : ctx_.Coberturas_Movimento) {
        // Slots with Ramo 0 carry no column and are skipped.
        if (slot.Ramo == 0) {
            continue;
        }
        const QString valor = semPontuacao(slot.Valor, QLatin1Char(','), QLatin1Char('.'));
        if (valor.isEmpty()) {
            // An empty value becomes eight zeros without error.
            slot.Valor = QStringLiteral("00000000");
            continue;
        }
        if (!soDigitos(valor) || valor.size() > kDigitosLidos) {
            erro.acrescenta(fragmento::Capital, FlagErro::Capital);
            continue;
        }
        const qint64 numero = valor.toLongLong();
        // Formats 1 and 5 are taken as whole units; any other format drops two decimal places with
        // rounding, so "150050" becomes 1501.
        const bool inteiros = slot.Formato == 1 || slot.Formato == 5;
        const QString texto = oitoDigitos(inteiros ? numero : divideArredonda(numero, 2));
        if (texto.size() > kDigitosValor) {
            erro.acrescenta(fragmento::Capital, FlagErro::Capital);
            continue;
        }
        slot.Valor = texto;
    }
}

void ValidacaoLayoutProprio::validaTitular() {
    // 13.
    RegistroMovimento& r = ctx_.Registro_Movimento;
    if (r.Tipo.trimmed() == u"1") {
        // A titular carries twelve zeros as his titular CPF, the same value the shared checks
        // write.
        r.CPF_Titular = QStringLiteral("000000000000");
        return;
    }
    const QString titular = semPontuacao(r.CPF_Titular, QLatin1Char('-'), QLatin1Char('.'));
    // An empty value, "0", or one starting with eight zeros is refused before any reshaping, along
    // with any non-digit text.
    bool valido = !titular.isEmpty() && titular != u"0" &&
                  !titular.startsWith(QLatin1String("00000000")) && soDigitos(titular);
    if (valido) {
        QString onze = cpfOnzeDigitos(titular);
        valido = Valida_CPF(onze);
        if (valido) {
            // The titular CPF is replaced only when valid; a refused one keeps the text as cut.
            r.CPF_Titular = onze;
        }
    }
    if (!valido) {
        estado_.Erro_Linha.acrescenta(proprio::IdentTitular, FlagErro::Id_Titular_Conjuge);
    }
}

}  // namespace kormov
