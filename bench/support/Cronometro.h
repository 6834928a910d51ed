// Timing shared by the benchmarks that set the project's path beside the
// bare engine: both sides measured in turns, each keeping its fastest round,
// by the clock and by the processor time of the thread.
#pragma once

#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace bench {

class Cronometro {
public:
    Cronometro() : parede_(std::chrono::steady_clock::now()), cpu_(cpuAgora()) {}
    // Milliseconds since the start, by the clock and by the thread's processor time.
    double parede() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - parede_)
            .count();
    }
    double cpu() const { return cpuAgora() - cpu_; }

private:
    static double cpuAgora() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }
    std::chrono::steady_clock::time_point parede_;
    double cpu_;
};

// Milliseconds; each side keeps its fastest round on either count, and
// every round's times for the ratios of the rounds.
struct Tempos {
    double parede = 1e12;
    double cpu = 1e12;
    std::vector<double> paredes;
    std::vector<double> cpus;
    void conta(const Cronometro& c) {
        const double p = c.parede();
        const double u = c.cpu();
        parede = qMin(parede, p);
        cpu = qMin(cpu, u);
        paredes.push_back(p);
        cpus.push_back(u);
    }
};

// The median of the ratios of each round's two sides. The two run back to
// back, so a stretch of others' work on the shared machine slows both alike
// and cancels in their ratio; the fastest rounds of each side may come from
// different stretches.
inline double medianaDasRazoes(const std::vector<double>& caminho,
                               const std::vector<double>& bruto) {
    std::vector<double> razoes;
    for (size_t i = 0; i < caminho.size() && i < bruto.size(); ++i) {
        razoes.push_back(caminho[i] / bruto[i]);
    }
    if (razoes.empty()) {
        return 0;
    }
    std::sort(razoes.begin(), razoes.end());
    const size_t meio = razoes.size() / 2;
    return razoes.size() % 2 == 1 ? razoes[meio] : (razoes[meio - 1] + razoes[meio]) / 2;
}

// Each side's fastest of this many rounds, run in turns with the order
// changed every round: on the shared machine a round is now and then
// stretched by others' work, and whoever runs first in a process pays for
// memory the other finds ready.
constexpr int kRodadas = 5;

// Runs the two sides of a round, the first one first on even rounds.
template <class Primeiro, class Segundo>
void emTurnos(int rodada, Primeiro&& primeiro, Segundo&& segundo) {
    if (rodada % 2 == 0) {
        primeiro();
        segundo();
    } else {
        segundo();
        primeiro();
    }
}

// Prints both sides' fastest times and their ratios, by the clock and by
// the processor, then the median of the rounds' ratios on either count.
inline void imprimeRazoes(const char* caminho, const Tempos& doCaminho, const char* bruto,
                          const Tempos& doBruto) {
    std::printf(
        "%s %.0f ms, %s %.0f ms, razao %.2f (tempo de processador: %.0f ms, %.0f ms, "
        "razao %.2f)\n",
        caminho, doCaminho.parede, bruto, doBruto.parede, doCaminho.parede / doBruto.parede,
        doCaminho.cpu, doBruto.cpu, doCaminho.cpu / doBruto.cpu);
    std::printf("mediana das razoes das rodadas: %.2f (tempo de processador: %.2f)\n",
                medianaDasRazoes(doCaminho.paredes, doBruto.paredes),
                medianaDasRazoes(doCaminho.cpus, doBruto.cpus));
}

}  // namespace bench
