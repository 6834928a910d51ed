#pragma once

#include "kormov/common/registros/DescricaoRegistros.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <initializer_list>
#include <span>
#include <vector>

namespace testsupport {

// Fixed-width fields of a received line, appended left to right: texts
// left-aligned and blank-filled, numbers right-aligned with leading zeros.
// A value wider than its field is an error of the test, not cut.
class CamposFixos {
public:
    CamposFixos& texto(const QString& valor, int largura);
    CamposFixos& numero(qint64 valor, int largura);
    // Blanks over the whole field.
    CamposFixos& branco(int largura);
    const QString& linha() const { return linha_; }

private:
    QString linha_;
};

// The fields of a received line laid out by the reception's own description
// of its record (DescricaoRegistros.h): each value at its field's columns,
// texts left-aligned and blank-filled, numbers right-aligned with leading
// zeros, every field of the description given no value blank. A value wider
// than its field, or for a field the description does not hold, is an error
// of the test.
class CamposDescritos {
public:
    template <typename Registro>
    struct Valor {
        Valor(QString Registro::*c, QString t) : campo(c), texto(std::move(t)) {}
        Valor(QString Registro::*c, const char* t) : campo(c), texto(QString::fromUtf8(t)) {}
        Valor(QString Registro::*c, qint64 n) : campo(c), numero(n), ehNumero(true) {}
        QString Registro::*campo;
        QString texto;
        qint64 numero = 0;
        bool ehNumero = false;
    };

    // The line's own fields, from the first column after the key; the key
    // itself is laid out from column 1.
    explicit CamposDescritos(int primeiraColuna = kormov::kPrimeiraColunaDoRegistro)
        : primeiraColuna_(primeiraColuna) {}

    // The fields of `campos`, all their columns moved by `deslocamento`.
    template <typename Registro>
    CamposDescritos& poe(kormov::CamposRecebidos<std::type_identity_t<Registro>> campos,
                         std::span<const Valor<Registro>> valores, int deslocamento = 0) {
        for (const Valor<Registro>& v : valores) {
            bool descrito = false;
            for (const auto& c : campos) {
                descrito = descrito || c.campo == v.campo;
            }
            if (!descrito) {
                foraDaDescricao();
            }
        }
        for (const auto& c : campos) {
            const Valor<Registro>* valor = nullptr;
            for (const Valor<Registro>& v : valores) {
                if (v.campo == c.campo) {
                    valor = &v;
                }
            }
            escreve(c.coluna + deslocamento, c.largura, valor ? valor->texto : QString(),
                    valor && valor->ehNumero, valor ? valor->numero : 0);
        }
        return *this;
    }
    template <typename Registro, size_t N>
    CamposDescritos& poe(const kormov::CampoRecebido<Registro> (&campos)[N],
                         std::initializer_list<Valor<Registro>> valores) {
        return poe<Registro>(campos, std::span<const Valor<Registro>>(valores));
    }
    // Group n (from 0) of a repeated description.
    template <typename Grupo, int N>
    CamposDescritos& poeGrupo(const kormov::GruposRecebidos<Grupo, N>& grupos, size_t n,
                              std::initializer_list<Valor<Grupo>> valores) {
        return poe<Grupo>(grupos.campos, std::span<const Valor<Grupo>>(valores),
                          static_cast<int>(n) * grupos.passo);
    }

    const QString& linha() const { return linha_; }

private:
    [[noreturn]] static void foraDaDescricao();
    void escreve(int coluna, int largura, const QString& texto, bool ehNumero, qint64 numero);

    int primeiraColuna_;
    QString linha_;
};

// A received file as the insurer writes one: every line opens with the
// 33-column key (sub-group code, invoice, re-invoice, record type, sequence)
// and is written scrambled, in Windows-1252, ended by CR LF. The record
// builders put the record's own fields from column 34 at the columns the
// layout gives them; every field has a plausible default.
class ArquivoRecebidoTeste {
public:
    ArquivoRecebidoTeste(QString codsbg, qint64 fatura, int refatura, bool layoutNovo);

    bool layoutNovo() const { return layoutNovo_; }
    const QString& codsbg() const { return codsbg_; }
    qint64 fatura() const { return fatura_; }
    int refatura() const { return refatura_; }

    // A line of `tipo` (two characters as written) with its own fields; the
    // key takes the file's code and invoice and the next sequence number.
    ArquivoRecebidoTeste& linha(const QString& tipo, const QString& campos);
    // A line written exactly as given (before scrambling).
    ArquivoRecebidoTeste& linhaCrua(const QString& linha);
    // The key of a line of this file.
    QString chave(const QString& tipo, int sequencia) const;

    struct Cabecalho {
        QString nome = QStringLiteral("EMPRESA DE TESTE LTDA");
        QString endereco = QStringLiteral("RUA DAS FLORES, 100");
        QString bairro = QStringLiteral("CENTRO");
        QString cep = QStringLiteral("01001000");
        QString cidade = QStringLiteral("SÃO PAULO");
        QString estado = QStringLiteral("SP");
        QString ddd = QStringLiteral("011");
        QString telefone = QStringLiteral("12345678");
        QString estipulante = QStringLiteral("ESTIPULANTE D'OESTE S.A.");
        QString email = QStringLiteral("rh@empresa.com.br");
        // Empty: "V.7.0" in the new layout, "V.6.0" in the old.
        QString versao;
        QString tipoGrupoFat = QStringLiteral(" ");
    };
    ArquivoRecebidoTeste& registro00(const Cabecalho& c);
    ArquivoRecebidoTeste& registro00() { return registro00(Cabecalho{}); }

    struct Parametros {
        QString cgc = QStringLiteral("12345678000190");
        QString apoliceVg = QStringLiteral("123456789");
        QString apoliceAp = QStringLiteral("123456780");
        QString cia = QStringLiteral("05886");
        QString unidade = QStringLiteral("000000123");
        QString ramo = QStringLiteral("930");
        QString corretor = QStringLiteral("CORRETORA BOA FÉ");
        QString emailCorretor = QStringLiteral("corretor@boafe.com.br");
        QString susep = QStringLiteral("10.2030405060");
        QString estrVenda = QStringLiteral("000001001");
        QString estrApoio = QStringLiteral("000001002");
        QString acaoVenda = QStringLiteral("000001003");
        QString acaoApoio = QStringLiteral("000001004");
        QString tpLayout = QStringLiteral("2");
        QString tpResp = QStringLiteral("1");
        QString limiteEnvio = QStringLiteral("20/02/2010");
        QString processamento = QStringLiteral("25/01/2010");
        QString inicio = QStringLiteral("01/02/2010");
        QString termino = QStringLiteral("28/02/2010");
        QString contrib = QStringLiteral("S");
        QString novo = QStringLiteral("N");
        QString dps = QStringLiteral("S");
        QString matr = QStringLiteral("N");
        QString imprdps = QStringLiteral("S");
        QString migracao = QStringLiteral(" ");
        QString emissao = QStringLiteral("26/01/2010");
    };
    ArquivoRecebidoTeste& registro01(const Parametros& p);
    ArquivoRecebidoTeste& registro01() { return registro01(Parametros{}); }

    // One coverage of a plan and dependant type (new layout group).
    struct Cobertura {
        int ramo = 930;
        int cobertura = 19;
        int percentual = 10000;  // two implied decimals
        QString principal = QStringLiteral("S");
        QString obrigatoria = QStringLiteral("S");
        QString descricao = QStringLiteral("MN");
    };
    // New layout record 02 (or 18): up to 12 coverages of one dependant type.
    ArquivoRecebidoTeste& registro02Novo(int plano, int tipoDep, const std::vector<Cobertura>& cob,
                                         const QString& tipo = QStringLiteral("02"));
    // Old layout record 02 (or 18): the fifteen slot percentages of each
    // dependant type, titular first (record 18 writes two groups).
    using PercentuaisAntigos = std::array<int, 15>;
    ArquivoRecebidoTeste& registro02Antigo(int plano, const std::vector<PercentuaisAntigos>& grupos,
                                           const QString& tipo = QStringLiteral("02"));

    struct Plano {
        int plano = 1;
        QString tipoEscala = QStringLiteral("MS");
        QString tipoCobert = QStringLiteral("VG");
        QString tpConjuge = QStringLiteral("2");
        QString tpDepend = QStringLiteral("3");
        QString cobFilho = QStringLiteral("A");  // new layout only
        QString idadeMin = QStringLiteral("014");
        QString idadeMax = QStringLiteral("065");
        QString idadeImpl = QStringLiteral("000");
        QString assist1 = QStringLiteral("00350");
        QString assist2 = QStringLiteral("     ");
        QString serv1 = QStringLiteral("01");
        QString serv2 = QStringLiteral("  ");
        // Old layout only: MA, IP, DMH, MAJ, DIT maxima, then the fifteen
        // dependants' limits (MN, IEA, IPA, IPD, PRIT, HO, X1-X4, MA, IP,
        // DMH, DIT, MAJ).
        std::array<qint64, 5> capMax{};
        std::array<qint64, 15> limDep{};
    };
    ArquivoRecebidoTeste& registro03(const Plano& p);

    struct Escala {
        int plano = 1;
        QString salarioMin = QStringLiteral("000000000000000");
        QString idadeMin = QStringLiteral("000");
        QString cargo = QStringLiteral("");
        QString salarioMax = QStringLiteral("000000009999999");
        QString idadeAte = QStringLiteral("099");
        QString multSalario = QStringLiteral("0025");
        QString capMin = QStringLiteral("000000001000000");
        QString capMax = QStringLiteral("000000050000000");
    };
    ArquivoRecebidoTeste& registro04(const Escala& e);

    struct Limite {
        int ramo = 930;
        int cobertura = 19;
        QString minimo = QStringLiteral("0010000");
        QString maximo = QStringLiteral("0500000");
    };
    // New layout record 05: the capital limits of a plan and dependant type.
    ArquivoRecebidoTeste& registro05Novo(int plano, int tipoDep,
                                         const std::vector<Limite>& limites);

    // One coverage capital of a life: branch, coverage, whole capital, sign.
    struct Capital {
        int ramo = 930;
        int cobertura = 19;
        qint64 valor = 0;
        QString sinal = QStringLiteral(" ");
    };
    struct Vida {
        QString tpmov = QStringLiteral("00");
        QString certificado = QStringLiteral("000000001");
        QString tipo = QStringLiteral("1");
        QString cpfTitular = QStringLiteral("");
        QString nome = QStringLiteral("JOSÉ DA SILVA");
        QString nascimento = QStringLiteral("15061970");  // ddmmyyyy
        QString sexo = QStringLiteral("1");
        QString estadoCivil = QStringLiteral("2");
        QString cpf = QStringLiteral("11144477735");
        QString cargo = QStringLiteral("ANALISTA");
        QString admissao = QStringLiteral("01022001");
        QString matricula = QStringLiteral("MAT-001");
        QString documento = QStringLiteral("123456789");
        QString digito = QStringLiteral("X");
        QString orgao = QStringLiteral("SSP");
        QString emissao = QStringLiteral("10031990");
        QString inicio = QStringLiteral("01022010");
        QString plano = QStringLiteral("0001");
        QString salario = QStringLiteral("00350000");  // two implied decimals
        // New layout: up to 8 groups (the rest zero-filled); old layout: the
        // six capitals MN, MA, IP, DMH, DIT, MAJ by position (branch and
        // coverage ignored).
        std::vector<Capital> capitais{Capital{930, 19, 100000, QStringLiteral(" ")}};
        QString premioAp = QStringLiteral("0001050");
        QString premioVg = QStringLiteral("0002000");
        QString premioTotal = QStringLiteral("0003050");
        QString beneficiario = QStringLiteral("1");
        QString meses = QStringLiteral("01");
        QString assist1 = QStringLiteral("00150");
        QString assist2 = QStringLiteral("     ");
        QString serv1 = QStringLiteral("02");
        QString serv2 = QStringLiteral("  ");
        QString ultimaPosicao = QStringLiteral("S");
        QString sinalVg = QStringLiteral(" ");
        QString sinalAp = QStringLiteral(" ");
        QString sinalTotal = QStringLiteral("-");
        QString sequencia = QStringLiteral("001");
        QString multiplo = QStringLiteral("00");
    };
    ArquivoRecebidoTeste& registro06(const Vida& v);

    // Record 20: the SUSEP number of a plan coverage.
    ArquivoRecebidoTeste& registro20(int plano, int ramo, int cobertura, const QString& susep);

    // The own fields of the invoice records, with fixed plausible values:
    // totals of movement type 01 (new layout) or 07 (old), the three summary
    // groups, the invoice header cancelling `cancelada` (0 for none), the new
    // layout's rates (with the first assistance's amount and service code as
    // written, blank for none) and the old layout's rates (record 05).
    static QString campos07(bool layoutNovo);
    static QString campos08();
    static QString campos09(bool layoutNovo, qint64 cancelada = 0);
    static QString campos19(const QString& assistencia = QStringLiteral("01500"),
                            const QString& servico = QStringLiteral("03"));
    static QString campos05Antigo();

    // Record 17: the collection and refund history texts.
    ArquivoRecebidoTeste& registro17(const QString& cobranca, const QString& devolucao);

    // A bank slip, records 12 to 16; every field a text of its width.
    struct Boleto {
        // Record 12.
        QString produto = QStringLiteral("0981");
        QString banco = QStringLiteral("341-7");
        QString parcela = QStringLiteral("01");
        QString parcelas = QStringLiteral("01");
        QString aceite = QStringLiteral("N");
        QString carteira = QStringLiteral("175");
        QString especie = QStringLiteral("DS");
        QString moeda = QStringLiteral("R$");
        QString quantidade = QStringLiteral("");
        QString valorMoeda = QStringLiteral("");
        QString cedente = QStringLiteral("0742/12345-6");
        QString nossoNumero = QStringLiteral("175/00001234-5");
        QString referencia = QStringLiteral("000001234");
        QString endosso = QStringLiteral("000000000");
        QString vencimento = QStringLiteral("10/02/2010");
        QString obsVencimento = QStringLiteral("NÃO RECEBER");
        QString emissao = QStringLiteral("26/01/2010");
        QString processamento = QStringLiteral("25/01/2010");
        QString usoBanco = QStringLiteral("");
        QString valorDocumento = QStringLiteral("1.235,55");
        QString desconto = QStringLiteral("0,00");
        QString multa = QStringLiteral("");
        QString deducao = QStringLiteral("");
        QString acrescimo = QStringLiteral("");
        QString valorCobrado = QStringLiteral("1.235,55");
        // Record 13.
        QString lancamento = QStringLiteral("12345678901");
        QString local1 = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
        QString local2 = QStringLiteral("APÓS O VENCIMENTO SOMENTE NO BANCO ITAÚ");
        QString linhaDigitavel =
            QStringLiteral("34191.75009 00012.345674 07421.234565 1 44850000123555");
        QString codigoBarras = QStringLiteral("34191448500001235551750000123456707421234560");
        // Records 14 to 16.
        std::array<QString, 9> instrucoes{QStringLiteral("SEGURO DE VIDA EM GRUPO - FATURA 1234"),
                                          QStringLiteral("NÃO RECEBER APÓS O VENCIMENTO"),
                                          QStringLiteral("COBERTURA CONDICIONADA AO PAGAMENTO"),
                                          QStringLiteral(""),
                                          QStringLiteral("SAC VANTORA 0800 000 0000"),
                                          QStringLiteral(""),
                                          QStringLiteral(""),
                                          QStringLiteral("OUVIDORIA 0800 000 0001"),
                                          QStringLiteral("FIM")};
    };
    // One slip part, 12 to 16 (for files with a part missing or out of order).
    ArquivoRecebidoTeste& parteBoleto(int tipo, const Boleto& b);
    // The whole slip: its five parts in order.
    ArquivoRecebidoTeste& boleto(const Boleto& b);
    // Where each slip field lies: its record, its width (the fields of a
    // record follow one another from column 34), its BOLETO column and the
    // field of the reception's slip record it is read into.
    struct CampoBoleto {
        int tipo;
        int largura;
        QString Boleto::*campo;
        const char* coluna;
        QString kormov::CPY_Boleto::*registro;
    };
    static const std::vector<CampoBoleto>& camposBoleto();

    // A whole invoice of the file's generation: the definition, the rates,
    // the lives given, totals, summary, invoice header, the invoice's own
    // coverages, the bank slip and a history record.
    ArquivoRecebidoTeste& faturaCompleta(const std::vector<Vida>& vidas, const Boleto& b);
    // The same after a definition the caller wrote.
    ArquivoRecebidoTeste& corpoDaFatura(const std::vector<Vida>& vidas, const Boleto& b);
    ArquivoRecebidoTeste& faturaCompleta(const std::vector<Vida>& vidas) {
        return faturaCompleta(vidas, Boleto{});
    }

    // A whole definition file: header, parameters, one plan with coverages
    // for titular and spouse, one scale row (and in the new layout the
    // coverage limits).
    ArquivoRecebidoTeste& definicaoMinima(const Cabecalho& c, const Parametros& p);
    ArquivoRecebidoTeste& definicaoMinima() { return definicaoMinima(Cabecalho{}, Parametros{}); }

    // The plain lines, before scrambling.
    const QStringList& linhas() const { return linhas_; }
    // The file's bytes: scrambled, Windows-1252, CR LF after every line.
    QByteArray bytes() const;
    // Writes the file (replacing it) and returns its path.
    QString grava(const QString& path) const;
    // The file as the insurer's server holds it: a ".zsg" archive (zip)
    // whose one entry, "<prefixo><code>.TXT", is the file ("M" an invoice
    // return, "C" an initial load).
    QByteArray compactado(const QString& prefixo) const;

private:
    QString codsbg_;
    qint64 fatura_;
    int refatura_;
    bool layoutNovo_;
    QStringList linhas_;
};

}  // namespace testsupport
