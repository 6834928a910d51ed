// A sub-group of 50,000 insured lives written and read through the program's
// database path, beside the bare engine doing the same work on an identical
// encrypted file in the same run. Prints both times and their ratio.
//
//   Escrita50000: one MOVIMENTO row and three MOVIMENTO_COB rows per life
//     through the movement writers, against one prepared insert per table
//     (bind, step, reset) of the same stored values. Both files are compared
//     afterwards: a difference is reported as an error.
//   Leitura50000: every MOVIMENTO row through Connection::query, each field
//     read by its name, against the engine's own step loop reading each
//     column.
#include "bench/support/Cronometro.h"
#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/Atualizacao.h"
#include "kormov/database/Esquema64.h"
#include "platform/db/Connection.h"

#include <benchmark/benchmark.h>

// Defined before the include so the header declares sqlite3_key, which Bruto needs to open the
// encrypted files.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Lives written per run; Leitura50000 also expects exactly this many MOVIMENTO rows back.
constexpr int kVidas = 50000;
const QString kChave = QStringLiteral("PZLWNE");
const QString kSubgrupo = QStringLiteral("1234567890001");

// The ratio is taken on the thread's processor time, which other processes on
// the shared build machine do not stretch; the wall times are printed beside it.
using bench::Cronometro;

// One step's times, in seconds.
struct Tempos {
    double parede = 0;
    // menor chooses a round by this field alone, and razao divides on it.
    double cpu = 0;
};

// Cronometro's readings are divided by 1e3 here to give the seconds that Tempos holds.
Tempos tempos(const Cronometro& c) {
    return {c.parede() / 1e3, c.cpu() / 1e3};
}
// One life as the callers of the writers fill the movement record: dates as
// day serials or "yyyy/mm/dd", salaries in cents.
struct Vida {
    QString CPF;
    QString Nome;
    QString Matricula;
    QString Data_Nascimento;
    QString Admissao;
    QString Salario;
    // One capital per coverage, in the same order as the branch and code arrays in
    // preencheRegistro and insereBruto.
    double Capitais[3];
};

// Day count from 1899-12-30, zero-padded to eight digits: 1950-01-01 gives "00018264" and
// kMovimento (2006-03-15) gives "00038791".
QString serial(const QDate& dia) {
    return QStringLiteral("%1").arg(QDate(1899, 12, 30).daysTo(dia), 8, 10, QLatin1Char('0'));
}

// Names with accents, different from one life to the next.
QString nome(int i) {
    static const char* const prenomes[] = {"JOÃO",      "MARIA",     "JOSÉ", "ANA",    "ANTÔNIO",
                                           "FRANCISCA", "CONCEIÇÃO", "LUÍS", "MÁRCIA", "PAULO"};
    static const char* const sobrenomes[] = {"SILVA",   "SANTOS", "OLIVEIRA", "SOUZA",     "ARAÚJO",
                                             "PEREIRA", "LIMA",   "CARVALHO", "GONÇALVES", "ROCHA"};
    return QStringLiteral("%1 %2 %3 %4")
        .arg(QString::fromUtf8(prenomes[i % 10]), QString::fromUtf8(sobrenomes[(i / 10) % 10]),
             QString::fromUtf8(sobrenomes[(i / 100) % 10]), QString::number(i));
}

const std::vector<Vida>& vidas() {
    // Built on the first call only and shared by both benchmarks. Preparing it costs time that
    // Escrita50000 spends before any clock starts.
    static const std::vector<Vida> v = [] {
        std::vector<Vida> r;
        r.reserve(kVidas);
        for (int i = 0; i < kVidas; ++i) {
            const QDate nascimento = QDate(1950, 1, 1).addDays(i % 15000);
            // An 11-digit number, so linhasBrutas can turn it back into the integer the raw side
            // binds.
            r.push_back({QString::number(10000000000LL + i),
                         nome(i),
                         QStringLiteral("M%1").arg(i),
                         serial(nascimento),
                         QDate(1990, 1, 1).addDays(i % 9000).toString(QStringLiteral("yyyy/MM/dd")),
                         QString::number(150000 + 37 * i),
                         {20000.0 + i, 10000.0 + i / 2.0, 5000.0 + (i % 100) * 0.25}});
        }
        return r;
    }();
    return v;
}

const QDate kVigencia(2006, 1, 1);
const QDate kMovimento(2006, 3, 15);

// The record and coverage list a caller holds for one life when it calls
// the writers.
struct Entrada {
    kormov::RegistroMovimento registro;
    kormov::CoberturasPlano coberturas;
};

// Every field is a string, as the writers take it. The fixed values here are the ones insereBruto
// binds, so the two files can compare equal. One example is Inicio_Vigencia against
// amd(kVigencia).
void preencheRegistro(Entrada& e, const Vida& v) {
    auto& r = e.registro;
    r.Tipo = QStringLiteral("1");
    r.CPF = v.CPF;
    r.CPF_Titular = v.CPF;
    r.Nome = v.Nome;
    r.Data_Nascimento = v.Data_Nascimento;
    r.Sexo = QStringLiteral("1");
    r.Estado_Civil = QStringLiteral("2");
    r.Tipo_Movimento = QStringLiteral("1");
    r.Inicio_Vigencia = QStringLiteral("2006/01/01");
    r.Matricula = v.Matricula;
    r.Documento_Numero = QStringLiteral("123456789");
    r.Documento_Digito = QStringLiteral("X");
    r.Documento_Orgao = QStringLiteral("SSP");
    r.Documento_Emissao = QStringLiteral("01/02/2003");
    // The raw side binds 0 for MOV_SALARIO_ANT, MOV_CERTIFIC_TIT and MOV_CPF_NOVO, where this
    // record leaves these three fields empty.
    r.Salario_Anterior = QString();
    r.Plano = QStringLiteral("12");
    r.Cargo = QStringLiteral("ANALISTA");
    r.Admissao = v.Admissao;
    r.Salario = v.Salario;
    r.Certificado = QStringLiteral("0");
    r.Flag_Proposta = QStringLiteral("N");
    r.Data_Movimento = serial(kMovimento);
    r.Grupo_Origem = QStringLiteral("0");
    r.Plano_Origem = QStringLiteral("0");
    r.Beneficiario = QStringLiteral("1");
    r.Flag_Importacao = QStringLiteral("N");
    r.Flag_Duplicado = QStringLiteral("N");
    r.Certificado_Titular = QString();
    r.CPF_Novo = QString();
    auto& coberturas = e.coberturas.Itens;
    // Three coverage items in the same order and with the same branches and codes as the three
    // MOVIMENTO_COB rows per life on the raw side.
    coberturas.resize(3);
    const qint16 ramos[3] = {930, 930, 817};
    const qint16 codigos[3] = {19, 27, 35};
    for (size_t c = 0; c < 3; ++c) {
        coberturas[c].Ramo = ramos[c];
        coberturas[c].Cobertura = codigos[c];
        coberturas[c].Valor = v.Capitais[c];
        // Matches the 0 bound for MOV_COB_VALANT.
        coberturas[c].Valor_Anterior = 0;
    }
}

// The raw engine on a file made with the same schema and key.
class Bruto {
public:
    // Opens an existing file without the create flag, so criaBancoNovo must have made it first.
    // The query over sqlite_master is the first read after sqlite3_key, so a wrong key or an
    // unreadable file throws here, before any timing starts.
    explicit Bruto(const QString& arquivo) {
        if (sqlite3_open_v2(arquivo.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK) {
            throw std::runtime_error("open");
        }
        const QByteArray k = kChave.toUtf8();
        sqlite3_key(db_, k.constData(), static_cast<int>(k.size()));
        exec("SELECT count(*) FROM sqlite_master");
    }
    // close_v2 defers the close while statements remain unfinalized.
    ~Bruto() { sqlite3_close_v2(db_); }
    Bruto(const Bruto&) = delete;
    Bruto& operator=(const Bruto&) = delete;

    void exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
    }
    sqlite3_stmt* prepara(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
        return s;
    }
    // Fits only statements that finish in one step, such as inserts. The reset lets the next row
    // be bound on the same prepared statement.
    void passo(sqlite3_stmt* s) {
        if (sqlite3_step(s) != SQLITE_DONE) {
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
        sqlite3_reset(s);
    }
    sqlite3* db() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// SQLITE_STATIC means the engine keeps the pointer, so t must outlive the step. In insereBruto
// every bound string lives in linhas or in locals that outlast the loop.
void texto(sqlite3_stmt* s, int i, const std::string& t) {
    sqlite3_bind_text(s, i, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
}

// toStdString yields UTF-8, so the accented names are stored the same as in the program's file.
std::string utf8(const QString& t) {
    return t.toStdString();
}

// Pads with spaces to largura and cuts anything longer, because of the third argument. For
// example, fixo("SSP", 6) gives "SSP   ".
std::string fixo(const QString& t, int largura) {
    return utf8(t.leftJustified(largura, QLatin1Char(' '), true));
}

// For example, kVigencia gives "2006/01/01".
std::string amd(const QDate& d) {
    return utf8(d.toString(QStringLiteral("yyyy/MM/dd")));
}

// The stored values of every life, ready before the clock starts.
struct Linha {
    sqlite3_int64 cpf;
    std::string nome;
    std::string matricula;
    std::string nascimento;
    std::string admissao;
    sqlite3_int64 salarioCentavos;
    double capitais[3];
};

std::vector<Linha> linhasBrutas() {
    std::vector<Linha> r;
    r.reserve(kVidas);
    for (const Vida& v : vidas()) {
        r.push_back({v.CPF.toLongLong(),
                     fixo(v.Nome, 40),
                     fixo(v.Matricula, 15),
                     amd(QDate(1899, 12, 30).addDays(v.Data_Nascimento.toLongLong())),
                     utf8(v.Admissao),
                     v.Salario.toLongLong(),
                     {v.Capitais[0], v.Capitais[1], v.Capitais[2]}});
    }
    return r;
}

// All lives go into one transaction. Binding is positional, so the ++i sequence must follow the 31
// listed columns one for one. Inserting a column means inserting its bind at the same place.
void insereBruto(Bruto& b, const std::vector<Linha>& linhas) {
    sqlite3_stmt* mov = b.prepara(
        "INSERT INTO MOVIMENTO (MOV_CODSBG, MOV_CPF, MOV_TIPO, MOV_IDTITCONJ, MOV_NOME, "
        "MOV_DTNASC, MOV_SEXO, MOV_ESTCIVIL, MOV_TPMOV, MOV_DTINICVIG, MOV_MATRICULA, "
        "MOV_DOCTO_NUM, MOV_DOCTO_DIG, MOV_DOCTO_ORGAO, MOV_DOCTO_EMISS, MOV_SALARIO_ANT, "
        "MOV_PLANO, MOV_CARGO, MOV_ADMISSAO, MOV_SALARIO, MOV_CERTIFIC, MOV_FLAG_PROPOSTA, "
        "MOV_DTMOV, MOV_GRUPO_DE, MOV_PLANO_DE, MOV_BENEF, MOV_BENEFANT, MOV_FLGIMPORT, "
        "MOV_FLGDUPL, MOV_CERTIFIC_TIT, MOV_CPF_NOVO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    sqlite3_stmt* cob = b.prepara(
        "INSERT INTO MOVIMENTO_COB (MOV_COB_CODSBG, MOV_COB_CPF, MOV_COB_TIPO, MOV_COB_RAMO, "
        "MOV_COB_COD, MOV_COB_VALOR, MOV_COB_VALANT) VALUES (?, ?, ?, ?, ?, ?, ?)");
    const std::string subgrupo = utf8(kSubgrupo);
    const std::string vigencia = amd(kVigencia);
    const std::string movimento = amd(kMovimento);
    const std::string docto = fixo(QStringLiteral("123456789"), 12);
    const std::string orgao = fixo(QStringLiteral("SSP"), 6);
    const std::string emissao = "01/02/2003";
    const std::string cargo = fixo(QStringLiteral("ANALISTA"), 10);
    const std::string x = "X";
    const std::string n = "N";
    const int ramos[3] = {930, 930, 817};
    const int codigos[3] = {19, 27, 35};
    b.exec("BEGIN");
    for (const Linha& l : linhas) {
        int i = 0;
        texto(mov, ++i, subgrupo);
        sqlite3_bind_int64(mov, ++i, l.cpf);
        sqlite3_bind_int(mov, ++i, 1);
        // MOV_IDTITCONJ receives the life's own CPF, as CPF_Titular does in preencheRegistro.
        sqlite3_bind_int64(mov, ++i, l.cpf);
        texto(mov, ++i, l.nome);
        texto(mov, ++i, l.nascimento);
        sqlite3_bind_int(mov, ++i, 1);
        sqlite3_bind_int(mov, ++i, 2);
        sqlite3_bind_int(mov, ++i, 1);
        texto(mov, ++i, vigencia);
        texto(mov, ++i, l.matricula);
        texto(mov, ++i, docto);
        texto(mov, ++i, x);
        texto(mov, ++i, orgao);
        texto(mov, ++i, emissao);
        sqlite3_bind_int(mov, ++i, 0);
        sqlite3_bind_int(mov, ++i, 12);
        texto(mov, ++i, cargo);
        texto(mov, ++i, l.admissao);
        // conteudo hashes each value's storage class, so a whole salary is stored as an integer
        // and any other salary as a real. For example, 150000 cents binds 1500 and 150037 binds
        // 1500.37.
        if (l.salarioCentavos % 100 == 0) {
            sqlite3_bind_int64(mov, ++i, l.salarioCentavos / 100);
        } else {
            sqlite3_bind_double(mov, ++i, static_cast<double>(l.salarioCentavos) / 100.0);
        }
        sqlite3_bind_int(mov, ++i, 0);
        texto(mov, ++i, n);
        texto(mov, ++i, movimento);
        sqlite3_bind_int(mov, ++i, 0);
        sqlite3_bind_int(mov, ++i, 0);
        sqlite3_bind_int(mov, ++i, 1);
        sqlite3_bind_int(mov, ++i, 1);
        texto(mov, ++i, n);
        texto(mov, ++i, n);
        sqlite3_bind_int(mov, ++i, 0);
        sqlite3_bind_int(mov, ++i, 0);
        b.passo(mov);
        // The cob statement is rebound on every pass, so no value depends on what an earlier row
        // left bound.
        for (int c = 0; c < 3; ++c) {
            texto(cob, 1, subgrupo);
            sqlite3_bind_int64(cob, 2, l.cpf);
            sqlite3_bind_int(cob, 3, 1);
            sqlite3_bind_int(cob, 4, ramos[c]);
            sqlite3_bind_int(cob, 5, codigos[c]);
            sqlite3_bind_double(cob, 6, l.capitais[c]);
            sqlite3_bind_double(cob, 7, 0);
            b.passo(cob);
        }
    }
    // Both statements are finalized after the commit, once the last step has run.
    b.exec("COMMIT");
    sqlite3_finalize(mov);
    sqlite3_finalize(cob);
}

const std::vector<Entrada>& entradas() {
    // Built once, and called by Escrita50000 before timing, so copying the records is no part of
    // the measured work.
    static const std::vector<Entrada> e = [] {
        std::vector<Entrada> r(vidas().size());
        for (size_t i = 0; i < r.size(); ++i) {
            preencheRegistro(r[i], vidas()[i]);
        }
        return r;
    }();
    return e;
}

// The writers take their input from the context, so each life's record and coverages are copied in
// before the two calls. One transaction spans all lives and commits once.
void insereEscritores(kormov::Contexto& ctx) {
    kormov::Atualizacao atualizacao(ctx);
    platform::db::Transaction transacao(ctx.Conexao_Banco);
    for (const Entrada& e : entradas()) {
        ctx.Registro_Movimento = e.registro;
        ctx.Coberturas_Plano = e.coberturas;
        atualizacao.TABELA_MOVIM_INCL(kSubgrupo);
        atualizacao.TABELA_MOVIM_COB_INCL(kSubgrupo);
    }
    transacao.commit();
}

// A digest of every stored value with its storage class, row by row.
QByteArray conteudo(sqlite3* db, const char* sql) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(s); ++i) {
            const int tipo = sqlite3_column_type(s, i);
            h.addData(QByteArray::number(tipo));
            if (tipo == SQLITE_FLOAT) {
                const double v = sqlite3_column_double(s, i);
                h.addData(QByteArrayView(reinterpret_cast<const char*>(&v), sizeof v));
            } else if (tipo != SQLITE_NULL) {
                h.addData(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                     sqlite3_column_bytes(s, i)));
            }
            h.addData("|");
        }
    }
    sqlite3_finalize(s);
    return h.result();
}

// The two tables' digests are joined, so a difference in either table makes the whole comparison
// fail. Bruto opens the file with kChave.
QByteArray conteudoArquivo(const QString& arquivo) {
    Bruto b(arquivo);
    return conteudo(b.db(), "SELECT * FROM MOVIMENTO ORDER BY rowid") +
           conteudo(b.db(), "SELECT * FROM MOVIMENTO_COB ORDER BY rowid");
}

struct Arquivos {
    // Each round makes its own folder, and the folder is removed with both files when it goes out
    // of scope.
    QTemporaryDir pasta;
    QString escritores() const { return QDir(pasta.path()).filePath(QStringLiteral("A.mdb")); }
    QString bruto() const { return QDir(pasta.path()).filePath(QStringLiteral("B.mdb")); }
};

void razao(benchmark::State& state, const Tempos& programa, const Tempos& bruto) {
    state.counters["programa_cpu_s"] = programa.cpu;
    state.counters["bruto_cpu_s"] = bruto.cpu;
    state.counters["programa_s"] = programa.parede;
    state.counters["bruto_s"] = bruto.parede;
    // The ratio uses processor seconds, and the wall seconds are stored beside it.
    state.counters["razao"] = programa.cpu / bruto.cpu;
}

// Each side's fastest of this many rounds, run in turns with the order
// changed every round: on the shared machine a round is now and then
// stretched by others' work, and the first writer of a process pays for
// memory the second finds ready.
constexpr int kRodadas = 3;

Tempos menor(const Tempos& a, const Tempos& b) {
    // A tie keeps a. The wall time returned is the one from the round that won on processor time.
    return a.cpu <= b.cpu ? a : b;
}

void Escrita50000(benchmark::State& state) {
    const std::vector<Linha> linhas = linhasBrutas();
    entradas();
    for (auto _ : state) {
        // The 1e9 s starting value makes the first measured round always replace it.
        Tempos bruto{0, 1e9};
        Tempos programa{0, 1e9};
        for (int rodada = 0; rodada < kRodadas; ++rodada) {
            Arquivos a;
            kormov::Contexto ctx;
            // The program's connection stays open through the timing. The raw file is made, closed
            // at once and reopened by Bruto below.
            ctx.Conexao_Banco = kormov::criaBancoNovo(a.escritores(), kChave);
            kormov::criaBancoNovo(a.bruto(), kChave).close();
            // Opened before the clock starts, as the program's file is: the
            // key derivation is no part of writing.
            Bruto b(a.bruto());
            const auto medeBruto = [&] {
                const Cronometro c;
                insereBruto(b, linhas);
                bruto = menor(bruto, tempos(c));
            };
            const auto medePrograma = [&] {
                const Cronometro c;
                insereEscritores(ctx);
                programa = menor(programa, tempos(c));
            };
            // With three rounds the raw side goes first in rounds 0 and 2, and the program goes
            // first in round 1.
            if (rodada % 2 == 0) {
                medeBruto();
                medePrograma();
            } else {
                medePrograma();
                medeBruto();
            }
            // Closed before conteudoArquivo opens the same file through its own connection.
            ctx.Conexao_Banco.close();
            // Only round 0 is compared, because later rounds write the same data into new files.
            if (rodada == 0 && conteudoArquivo(a.escritores()) != conteudoArquivo(a.bruto())) {
                state.SkipWithError("the two files hold different values");
            }
        }
        // The manual time reported is the program's best processor time, not its wall time.
        state.SetIterationTime(programa.cpu);
        razao(state, programa, bruto);
    }
}
// One iteration that holds all rounds, since each round needs fresh files.
BENCHMARK(Escrita50000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

const QStringList& camposMovimento() {
    // MOVIMENTO's column names, in schema order. If no table has that name the list is empty and
    // the program side reads no fields.
    static const QStringList campos = [] {
        QStringList c;
        for (const auto& t : kormov::esquema64()) {
            if (t.nome == QLatin1String("MOVIMENTO")) {
                for (const auto& coluna : t.colunas) {
                    c << coluna.nome;
                }
            }
        }
        return c;
    }();
    return campos;
}

// The file is filled by the writers once, before timing. The inner scope drops that context before
// both readers open the same file. The raw read is always timed first, in a single pass with no
// rounds.
void Leitura50000(benchmark::State& state) {
    Arquivos a;
    {
        kormov::Contexto ctx;
        ctx.Conexao_Banco = kormov::criaBancoNovo(a.escritores(), kChave);
        insereEscritores(ctx);
    }
    const QStringList& campos = camposMovimento();
    platform::db::Connection conexao;
    conexao.open(a.escritores(), kChave);
    Bruto b(a.escritores());
    for (auto _ : state) {
        const Cronometro cBruto;
        qint64 lidosBruto = 0;
        // Preparing is inside the raw side's timing, as the query call is inside the program
        // side's.
        sqlite3_stmt* s = b.prepara("SELECT * FROM MOVIMENTO");
        while (sqlite3_step(s) == SQLITE_ROW) {
            const int colunas = sqlite3_column_count(s);
            for (int i = 0; i < colunas; ++i) {
                // Each column is fetched by its storage class. lidosBruto counts non-zero or
                // non-empty values, so the reads cannot be dropped.
                switch (sqlite3_column_type(s, i)) {
                    case SQLITE_INTEGER:
                        lidosBruto += sqlite3_column_int64(s, i) != 0;
                        break;
                    case SQLITE_FLOAT:
                        lidosBruto += sqlite3_column_double(s, i) != 0;
                        break;
                    case SQLITE_TEXT:
                        // The text pointer is taken before the byte count, which then gives the
                        // length of that text form.
                        lidosBruto += sqlite3_column_text(s, i) != nullptr;
                        lidosBruto += sqlite3_column_bytes(s, i) > 0;
                        break;
                    default:
                        break;
                }
            }
        }
        sqlite3_finalize(s);
        const Tempos bruto = tempos(cBruto);

        const Cronometro cPrograma;
        qint64 lidos = 0;
        auto rs = conexao.query(QStringLiteral("SELECT * FROM MOVIMENTO"));
        for (; !rs.atEnd(); rs.moveNext()) {
            for (const QString& campo : campos) {
                // Each field is looked up by name on every row, and that lookup is what this side
                // measures.
                lidos += !rs.value(campo).isNull();
            }
        }
        const Tempos programa = tempos(cPrograma);
        benchmark::DoNotOptimize(lidos);
        benchmark::DoNotOptimize(lidosBruto);
        // recordCount is checked after the loop, so a short read is reported as an error, with the
        // times still set.
        if (rs.recordCount() != kVidas) {
            state.SkipWithError("not every row was read");
        }
        state.SetIterationTime(programa.cpu);
        razao(state, programa, bruto);
    }
}
// The read times are given in milliseconds, where Escrita50000 uses seconds.
BENCHMARK(Leitura50000)
    ->Iterations(1)

    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
