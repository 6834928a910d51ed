// Scrambling, unscrambling and parsing the detail lines of a send file for a
// sub-group of 50,000 insured lives. Prints lines per second for each step.
#include "kormov/common/registros/Criptografa.h"
#include "kormov/common/registros/LinhasMovimento.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Lines per round; porLinha multiplies the iteration count by it, so 3 iterations report 150,000
// lines over the measured time.
constexpr int kLinhas = 50000;

std::vector<QString> linhasDeEnvio() {
    std::vector<QString> linhas;
    linhas.reserve(kLinhas);
    kormov::DadosLinhaMovimentoCob d;
    d.Tipo_Movimento = 1;
    d.Tipo = 1;
    d.Nome = QStringLiteral("JOÃO DA CONCEIÇÃO ARAÚJO");
    d.Data_Nascimento = QDate(1970, 3, 15);
    d.Sexo = 1;
    d.Estado_Civil = 2;
    d.Matricula = QStringLiteral("MAT");
    d.Documento_Numero = QStringLiteral("123456789");
    d.Documento_Orgao = QStringLiteral("SSP");
    d.Documento_Emissao = QStringLiteral("01/02/2003");
    d.Plano = 12;
    d.Cargo = QStringLiteral("ANALISTA");
    d.Admissao = QDate(1998, 3, 15);
    d.Coberturas = {{930, 19, 50000}, {930, 27, 50000}, {817, 35, 25000}};
    d.Inicio_Vigencia = QDate(2006, 1, 1);
    d.Beneficiario = QStringLiteral("1");
    for (int i = 0; i < kLinhas; ++i) {
        d.CPF = 10000000000 + i;
        d.Salario = 1000 + i;
        linhas.push_back(kormov::Monta_Linha_Envio(d));
    }
    return linhas;
}

const std::vector<QString>& linhas() {
    // This static is built on the first call and then shared, unchanged, by every benchmark in the
    // process.
    static const std::vector<QString> l = linhasDeEnvio();
    return l;
}

const std::vector<QString>& embaralhadas() {
    // These are scrambled copies of linhas(), built once in the same order, so the unscrambling
    // benchmarks start from real scrambled text.
    static const std::vector<QString> e = [] {
        std::vector<QString> r;
        r.reserve(kLinhas);
        for (const QString& l : linhas()) {
            r.push_back(kormov::Criptografa(l));
        }
        return r;
    }();
    return e;
}

void porLinha(benchmark::State& state) {
    // kIsRate divides the total line count by the elapsed time, which turns it into lines per
    // second.
    state.counters["linhas/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kLinhas, benchmark::Counter::kIsRate);
}

void Criptografa50000(benchmark::State& state) {
    for (auto _ : state) {
        for (const QString& l : linhas()) {
            benchmark::DoNotOptimize(kormov::Criptografa(l));
        }
    }
    porLinha(state);
}
BENCHMARK(Criptografa50000)->Unit(benchmark::kMillisecond);

void Descriptografa50000(benchmark::State& state) {
    for (auto _ : state) {
        for (const QString& l : embaralhadas()) {
            benchmark::DoNotOptimize(kormov::Descriptografa(l));
        }
    }
    porLinha(state);
}
BENCHMARK(Descriptografa50000)->Unit(benchmark::kMillisecond);

void DescriptografaESepara50000(benchmark::State& state) {
    kormov::RegistroMovimento registro;
    kormov::SubgrupoAtual subgrupo;
    subgrupo.SBG_INICVIG = QDate(2006, 1, 1);
    // cobertura % 3 sends the three coverages to distinct slots (27→0, 19→1, 35→2), so the
    // callback writes somewhere real without growing a container.
    std::vector<double> capitais(3);
    for (auto _ : state) {
        for (const QString& l : embaralhadas()) {
            // Each line is unscrambled and then parsed into the same registro. The callback
            // receives every coverage code with its capital.
            kormov::Separa_Linha_Movimento_Cob(registro, subgrupo, kormov::Descriptografa(l),
                                               [&](qint16, qint16 cobertura, double capital) {
                                                   capitais[static_cast<size_t>(cobertura % 3)] =
                                                       capital;
                                               });
        }
        // registro is reused across lines, so only the last parsed line survives each iteration.
        benchmark::DoNotOptimize(registro);
    }
    porLinha(state);
}
BENCHMARK(DescriptografaESepara50000)->Unit(benchmark::kMillisecond);

}  // namespace
