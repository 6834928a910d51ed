/*
 * Runs the checks that every import layout shares on the line held in ctx_.Registro_Movimento.
 * Fields are normalised in place, and the text and flag of each failed check are appended to
 * estado_.Erro_Linha. Gerar_Arquivo_auxiliar then reads that state: it writes the accepted record
 * to the intermediate file, or hands the line to MONTA_ITENS_ERRO to be listed as rejected. The
 * checks therefore have to run before the writer. Plan existence is cached per plan number, and so
 * is the plan loaded last. Titulars accepted earlier in the pass are kept in
 * estado_.Titulares_Aceitos so that later spouse or dependant lines can name them.
 */
#include "kormov/import/ValidacaoImportacao.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/regras/Capital.h"
#include "kormov/common/regras/CarregaPlano.h"
#include "kormov/common/validacao/Validadores.h"
#include "kormov/import/NumerosDaLinha.h"
#include "kormov/import/RegistroAuxiliar.h"
#include "platform/errors/Error.h"

#include <QFile>

namespace kormov {
namespace {

// Stored as the issue date when the file gives none or when the document is dropped.
const QString kSemEmissao = QStringLiteral("00/00/0000");

QDate dataSerial(const QString& serial) {
    // Trimming first means the padding of fixed-width fields does not stop the serial from
    // converting.
    return dataDoSerial(serial.trimmed());
}

bool vazio(const QString& texto) {
    // QStringView trims without copying; a field of only blanks counts as empty.
    return QStringView(texto).trimmed().isEmpty();
}

}  // namespace

QString cpfOnzeDigitos(const QString& cpf) {
    // Leading zeros beyond the eleventh digit carry nothing.
    QString t = cpf.trimmed();
    // Only zeros beyond eleven digits are stripped, then the text is padded back to 11.
    // "011144477735" gives "11144477735" and "123" gives "00000000123". A longer text that starts
    // with a non-zero digit keeps its length.
    while (t.size() > 11 && t.startsWith(u'0')) {
        t.remove(0, 1);
    }
    return t.rightJustified(11, QLatin1Char('0'));
}

void criaArquivoPrivado(ArquivoTXT& arquivo, const QString& caminho) {
    {
        // The inner scope closes the QFile before ArquivoTXT reopens the path. Truncate empties
        // any earlier content, and the owner-only permissions are set only when this open
        // succeeded.
        QFile novo(caminho);
        if (novo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            novo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }
    arquivo.AbrirArquivo(caminho, ArquivoTXT::ParaEscrita, true);
}

ValidacaoImportacao::ValidacaoImportacao(Contexto& ctx, EstadoImportacao& estado,
                                         AvisosImportacao& avisos)
    : ctx_(ctx), estado_(estado), avisos_(avisos), hoje_(QDate::currentDate()) {}

void ValidacaoImportacao::carregaPlano(qint16 plano) {
    // planoCarregado_ changes only when the load reports success, so a failed plan is tried again
    // on its next line. The initial -1 never equals an accepted plan, which is 1 to 32767.
    if (plano != planoCarregado_ && Carrega_Dados_Plano(ctx_, ctx_.Subgrupo_Atual.Codigo, plano)) {
        planoCarregado_ = plano;
    }
}

bool ValidacaoImportacao::planoExiste(qint16 plano) {
    // Both answers, found and not found, are cached for the life of the object. The key is the
    // plan number alone; the sub-group code is read from ctx_ only when a plan is first asked for.
    const auto achado = planos_.constFind(plano);
    if (achado != planos_.constEnd()) {
        return *achado;
    }
    const bool existe =
        !ctx_.Conexao_Banco
             .scalar(QStringLiteral("SELECT 1 FROM PLANO WHERE PLA_CODSBG = ? AND PLA_PLANO = ?"),
                     {ctx_.Subgrupo_Atual.Codigo, plano})
             .isNull();
    planos_.insert(plano, existe);
    return existe;
}

bool ValidacaoImportacao::titularConhecido(const QString& cpfTitular) {
    // A titular accepted earlier in this pass is found without a query. Otherwise the stored
    // movement table is asked for a row of type 1 with that CPF in the current sub-group.
    if (estado_.Titulares_Aceitos.contains(cpfTitular)) {
        return true;
    }
    return !ctx_.Conexao_Banco
                .scalar(QStringLiteral("SELECT 1 FROM MOVIMENTO WHERE MOV_CODSBG = ? "
                                       "AND MOV_CPF = ? AND MOV_TIPO = 1"),
                        {ctx_.Subgrupo_Atual.Codigo, cpfTitular.toLongLong()})
                .isNull();
}

void ValidacaoImportacao::VERIFICA_SEGURADO_EXISTE() {
    const RegistroMovimento& r = ctx_.Registro_Movimento;
    const QString cpf = r.CPF.trimmed();
    const QString tipo = r.Tipo.trimmed();
    // A CPF or type that is no number matches nobody.
    const bool encontrado =
        ehNumerico(cpf) && ehNumerico(tipo) &&
        !ctx_.Conexao_Banco
             .scalar(QStringLiteral("SELECT 1 FROM MOVIMENTO WHERE MOV_CODSBG = ? "
                                    "AND MOV_CPF = ? AND MOV_TIPO = ?"),
                     {ctx_.Subgrupo_Atual.Codigo, cpf.toLongLong(), tipo.toInt()})
             .isNull();
    if (encontrado) {
        return;
    }
    // Only alterations ("2") and exclusions ("3") are refused when the person is absent; any other
    // movement type passes silently.
    if (r.Tipo_Movimento.trimmed() == u"2") {
        estado_.Erro_Linha.acrescenta(fragmento::AlteracaoInexistente, FlagErro::Tipo_Movimento);
    } else if (r.Tipo_Movimento.trimmed() == u"3") {
        estado_.Erro_Linha.acrescenta(fragmento::ExclusaoInexistente, FlagErro::Tipo_Movimento);
    }
}

void ValidacaoImportacao::Valida_Layout_COMUM() {
    platform::withErrorSource(QStringLiteral("Valida Layout COMUM"), [&] {
        RegistroMovimento& r = ctx_.Registro_Movimento;
        ErroLinha& erro = estado_.Erro_Linha;
        const SubgrupoAtual& sbg = ctx_.Subgrupo_Atual;

        // 1. Letters and blanks only; a dot abbreviates and becomes a blank.
        QString nome = r.Nome.texto();
        // The dotless name is written back before the letter check, so the record keeps the
        // blanks. The check upper-cases each character and accepts only A to Z, so an accented
        // letter such as "É" fails. The loop stops at the first bad character so the fragment is
        // added once.
        nome.replace(QLatin1Char('.'), QLatin1Char(' '));
        r.Nome = nome;
        for (const QChar c : nome) {
            const QChar m = c.toUpper();
            if (c != u' ' && (m < u'A' || m > u'Z')) {
                erro.acrescenta(fragmento::NomeInvalido, FlagErro::Nome);
                break;
            }
        }

        // 2. The issue date, "ddmmyyyy" in the file, "dd/mm/yyyy" from here on.
        const QString emissao = r.Documento_Emissao.trimmed();
        // A text starting with "00" has day zero, e.g. "00012000", and is treated like a missing
        // date.
        if (emissao.isEmpty() || emissao == u"." || emissao == u"0" ||
            emissao.startsWith(QLatin1String("00"))) {
            r.Documento_Emissao = kSemEmissao;
        } else {
            r.Documento_Emissao =
                emissao.mid(0, 2) + u'/' + emissao.mid(2, 2) + u'/' + emissao.mid(4, 4);
            const QDate data = leDataDMA(r.Documento_Emissao);
            // An issue date later than the day the pass started is refused, as well as one that
            // does not parse.
            if (!Valida_Data(r.Documento_Emissao) || !data.isValid() || data > hoje_) {
                erro.acrescenta(fragmento::EmissaoRG, FlagErro::Emissao);
            }
        }

        // 3.
        if (vazio(r.Nome)) {
            erro.acrescenta(fragmento::Nome, FlagErro::Nome);
        }

        // 4. A document that does not hold up is dropped, not the line.
        const QDate nascimento = dataSerial(r.Data_Nascimento);
        // When the birth serial does not convert, the date from inicioSerial() stands in for the
        // birth date. A failed document blanks its four fields but adds no error to the line.
        if (!Valida_Documento(
                r.Documento_Numero, r.Documento_Digito, r.Documento_Orgao, r.Documento_Emissao,
                Formata_Data_DMA(nascimento.isValid() ? nascimento : inicioSerial()), hoje_)) {
            r.Documento_Numero = QString();
            r.Documento_Digito = QString();
            r.Documento_Orgao = QString();
            r.Documento_Emissao = kSemEmissao;
        }

        // 5. The plan and what it admits.
        if (vazio(r.Plano)) {
            // A missing plan becomes "0", which the range check below refuses, so the line gets
            // the plan fragment.
            r.Plano = QStringLiteral("0");
        }
        qint16 idade = 0;
        const QString plano = r.Plano.trimmed();
        const int numeroLido = inteiroDoTexto(plano);
        // The range 1 to 32767 keeps the cast to qint16 from wrapping; "40000", "0" and "-3" are
        // all refused.
        const bool planoNumerico = ehNumerico(plano) && numeroLido > 0 && numeroLido < 32768;
        if (!planoNumerico || !planoExiste(static_cast<qint16>(numeroLido))) {
            erro.acrescenta(fragmento::Plano, FlagErro::Plano);
        } else {
            const auto numeroPlano = static_cast<qint16>(numeroLido);
            // With a single-plan sub-group (Plano_Unico non-zero), Dados_Plano is used as it is
            // already loaded.
            if (sbg.Plano_Unico == 0) {
                carregaPlano(numeroPlano);
            }
            const DadosPlano& dados = ctx_.Dados_Plano;
            // Unless the plan's PLA_TPCONJ is 2, the titular CPF is forced to twelve zeros and any
            // type other than "1" is refused.
            if (dados.PLA_TPCONJ != 2) {
                r.CPF_Titular = QStringLiteral("000000000000");
                if (r.Tipo != u"1") {
                    erro.acrescenta(fragmento::PlanoNaoPermiteConjuge,
                                    FlagErro::Tipo_Titular_Conjuge);
                }
            }
            if (r.Tipo != u"1") {
                // In import type 2, a "2" is rewritten as "3" when the plan's PLA_TPDEPEND is 3.
                // This happens before the check below, so that line passes.
                if (sbg.SBG_TPIMPORT == 2 && r.Tipo == u"2" && dados.PLA_TPDEPEND == 3) {
                    r.Tipo = QStringLiteral("3");
                }
                if (dados.PLA_TPDEPEND == 3 && r.Tipo != u"3") {
                    erro.acrescenta(fragmento::TipoDependente, FlagErro::Tipo_Titular_Conjuge);
                }
                if (dados.PLA_TPDEPEND == 2 && r.Tipo != u"2") {
                    erro.acrescenta(fragmento::TipoConjuge, FlagErro::Tipo_Titular_Conjuge);
                }
            }

            // The age is taken at the sub-group's start of validity, SBG_INICVIG.
            idade = Calcula_Idade(ctx_, nascimento, sbg.SBG_INICVIG);
            const QString movimento = r.Tipo_Movimento.trimmed();
            const bool movimentoNumerico = ehNumerico(movimento);
            const bool inclusao = movimentoNumerico && movimento.toInt() == 1;
            // A non-numeric movement type is reported under the age fragment; only inclusions are
            // held to the minimum age.
            if (!movimentoNumerico) {
                erro.acrescenta(fragmento::Idade, FlagErro::Idade);
            } else if (inclusao && idade < dados.Idade_Minima) {
                erro.acrescenta(fragmento::Idade, FlagErro::Idade);
            }
            // The maximum age applies only when SBG_FLG_MIGR is "N". For SBG_NOVO "S" it applies
            // to every movement; for "N" it applies only to inclusions.
            if (sbg.SBG_FLG_MIGR.trimmed() == u"N") {
                if (sbg.SBG_NOVO.trimmed() == u"S" && idade > dados.Idade_Maxima) {
                    erro.acrescenta(fragmento::Idade, FlagErro::Idade);
                } else if (sbg.SBG_NOVO.trimmed() == u"N" && inclusao &&
                           idade > dados.Idade_Maxima) {
                    erro.acrescenta(fragmento::Idade, FlagErro::Idade);
                }
            }
            // The scale is looked up with the age the capital computation uses.
            if (idade > dados.Idade_Limite) {
                // The cap follows the maximum-age check, so that check sees the real age. With
                // Idade_Limite 65, an age of 70 is checked as 70, then 65 goes to the scale
                // lookup.
                idade = dados.Idade_Limite;
            }
        }

        // A spouse or dependant follows a titular the sub-group holds or an
        // earlier line of the file brought in.
        const QString movimento = r.Tipo_Movimento.trimmed();
        // Exclusions are exempt. The query is skipped when an earlier error already flagged the
        // titular or the type, and also when the titular CPF is zero.
        if ((r.Tipo == u"2" || r.Tipo == u"3") && movimento != u"3" &&
            !erro.flag(FlagErro::Id_Titular_Conjuge) &&
            !erro.flag(FlagErro::Tipo_Titular_Conjuge) && r.CPF_Titular.toLongLong() != 0 &&
            !titularConhecido(r.CPF_Titular)) {
            erro.acrescenta(fragmento::TitularAusente, FlagErro::Id_Titular_Conjuge);
        }

        // 6.
        const QDate admissao = dataSerial(r.Admissao);
        // The order is checked only when both serials convert; an unreadable date adds nothing
        // here.
        if (nascimento.isValid() && admissao.isValid() && nascimento > admissao) {
            erro.acrescenta(fragmento::DataAdmissao, FlagErro::Admissao);
        }

        // 7. A job title of blanks is none (the fixed field stays blank).

        // 8. What a titular's scale needs.
        if (r.Tipo == u"1" && !erro.flag(FlagErro::Plano)) {
            const DadosPlano& dados = ctx_.Dados_Plano;
            const QString& escala = dados.PLA_TIPO_ESCALA;
            // The scale lookup below receives this value divided by 100, so 250000 is passed as
            // 2500.
            const double salario = numeroDoTexto(r.Salario);
            if ((escala == u"FEMS" || escala == u"CGMS" || escala == u"FS" || escala == u"MS") &&
                !erro.flag(FlagErro::Salario) && salario == 0) {
                erro.acrescenta(fragmento::Salario, FlagErro::Salario);
            }
            if ((escala == u"CGFE" || escala == u"CGMS" || escala == u"CG") &&
                !erro.flag(FlagErro::Cargo) && vazio(r.Cargo)) {
                erro.acrescenta(fragmento::Cargo, FlagErro::Cargo);
            }
            // All three limits at zero is treated as no usable scale, and the line is refused
            // under the plan flag. The lookup is skipped when the plan has no Ramo_Principal or
            // the salary already failed.
            if (dados.Ramo_Principal != 0 && !erro.flag(FlagErro::Salario)) {
                escala_.Obtem_Limites_Escala(ctx_, sbg.Codigo, static_cast<qint16>(r.Plano.toInt()),
                                             idade, r.Cargo.trimmed(), salario / 100);
                const LimitesEscala& limites = ctx_.Limites_Escala;
                if (limites.CAPMIN == 0 && limites.CAPMAX == 0 && limites.MULTSAL == 0) {
                    erro.acrescenta(fragmento::Escala, FlagErro::Plano);
                }
            }
        }

        // 9. The six capitals of the fixed layouts into their slots.
        if (sbg.SBG_TPIMPORT != 2) {
            std::array<QString*, 6> capitais = {&r.Capital_1, &r.Capital_2, &r.Capital_3,
                                                &r.Capital_4, &r.Capital_5, &r.Capital_6};
            const QString& tipoCobertura = ctx_.Dados_Plano.PLA_TIPO_COBERT;
            // An AP coverage zeroes the first capital; a VG coverage zeroes the other five. The
            // zeroed values then go through the same checks.
            if (tipoCobertura == u"AP") {
                r.Capital_1 = QStringLiteral("00000000");
            } else if (tipoCobertura == u"VG") {
                for (size_t i = 1; i < capitais.size(); ++i) {
                    *capitais[i] = QStringLiteral("0");
                }
            }
            const auto& mapa = capitaisMapa();
            for (size_t i = 0; i < capitais.size(); ++i) {
                QString& capital = *capitais[i];
                Retira_Ponto_Virgula(capital);
                // After Retira_Ponto_Virgula, a capital left empty counts as "0" instead of
                // failing the numeric check.
                if (capital.isEmpty()) {
                    capital = QStringLiteral("0");
                }
                if (!ehNumerico(capital)) {
                    // Each bad capital adds its own fragment and flag from capitaisMapa, so two
                    // bad capitals give two entries.
                    erro.acrescenta(mapa[i].fragmento, mapa[i].flag);
                }
            }
            // The slots are filled even when a capital failed. Slot 0 gets ramo 930 and slots 1 to
            // 5 get the sub-group's Ramo_AP, each with its capital trimmed.
            Limpa_Coberturas_Movimento(ctx_);
            for (size_t i = 0; i < capitais.size(); ++i) {
                CoberturaMovimento& slot = ctx_.Coberturas_Movimento[i];
                slot.Ramo = i == 0 ? qint16{930} : sbg.Ramo_AP;
                slot.Cobertura = mapa[i].cobertura;
                slot.Valor = capitais[i]->trimmed();
            }
        }
    });
}

void ValidacaoImportacao::Gerar_Arquivo_auxiliar() {
    platform::withErrorSource(QStringLiteral("Gerar Arquivo auxiliar"), [&] {
        ErroLinha& erro = estado_.Erro_Linha;
        // A line that failed any check is listed, not written, and the accepted count is not
        // touched.
        if (!erro.aceita()) {
            MONTA_ITENS_ERRO();
            return;
        }
        QString registro;
        try {
            // The record is built whole before anything is written, so a field that does not fit
            // leaves no partial line in the file.
            registro = Monta_Registro_Auxiliar(ctx_);
        } catch (const ValorNaoCabe& e) {
            // The line never shifts the record: it is refused for its field.
            const FalhaCampo falha = falhaDoCampo(e);
            erro.acrescenta(falha.fragmento, falha.flag);
            MONTA_ITENS_ERRO();
            return;
        }
        auxiliar_.EscreverLinha(registro);
        // Only written lines count as accepted.
        ++estado_.Qtd_Aceitos;
        const RegistroMovimento& r = ctx_.Registro_Movimento;
        if (r.Tipo == u"1" && r.Tipo_Movimento.trimmed() != u"3") {
            // A titular is remembered unless the line excludes him, so later lines in the same
            // file can name him. The key is r.CPF as it stands.
            estado_.Titulares_Aceitos.insert(r.CPF);
        }
    });
}

void ValidacaoImportacao::MONTA_ITENS_ERRO() {
    const RegistroMovimento& r = ctx_.Registro_Movimento;
    avisos_.rejeitado(r.Nome.trimmed(), estado_.Erro_Linha.Texto_Erro_Linha);
    ++estado_.Qtd_Desprezados;
    // CPF and type are appended side by side, so the same index in both lists belongs to the same
    // rejected line.
    estado_.CPF_Desprezados << r.CPF;
    estado_.Tipo_Desprezados << r.Tipo;
}

}  // namespace kormov
