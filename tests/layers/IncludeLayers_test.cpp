#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

// The folders stand on floors, as the README's layout draws them: a folder
// includes from its own folder or from a lower floor, never from its floor or
// above, so each library links only what lies beneath it.
namespace {

namespace fs = std::filesystem;

const std::map<std::string, int>& andares() {
    static const std::map<std::string, int> mapa = {
        {"platform", 0},
        {"korconn", 1},
        {"kormov/database", 1},
        {"kormov/common", 2},
        {"korupdate", 2},
        {"kormov/movement", 3},
        {"kormov/reception", 3},
        {"kormov/invoices", 3},
        {"kormov/exchange", 4},
        {"kormov/import", 4},
        {"kormov/transfers", 4},
        {"kormov/startup", 5},
        {"tools", 5},
        {"kormov", 6},
    };
    return mapa;
}

// The folder of the table that holds a path: the longest that begins it.
std::string pastaDe(const std::string& caminho) {
    std::string melhor;
    for (const auto& [pasta, andar] : andares()) {
        if (caminho.starts_with(pasta + "/") && pasta.size() > melhor.size())
            melhor = pasta;
    }
    return melhor;
}

TEST(IncludeLayers, NoFolderIncludesFromItsFloorOrAbove) {
    const fs::path raiz(KORMOV_SOURCE_DIR);
    const std::regex inclusao(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::vector<std::string> violacoes;
    int arquivos = 0;
    for (const char* topo : {"platform", "kormov", "korconn", "korupdate", "tools"}) {
        for (const auto& entrada : fs::recursive_directory_iterator(raiz / topo)) {
            const auto extensao = entrada.path().extension();
            if (!entrada.is_regular_file() || (extensao != ".h" && extensao != ".cpp"))
                continue;
            const std::string relativo = fs::relative(entrada.path(), raiz).generic_string();
            const std::string origem = pastaDe(relativo);
            ASSERT_FALSE(origem.empty()) << relativo << " lies in no folder of the table";
            ++arquivos;
            std::ifstream arquivo(entrada.path());
            std::string linha;
            std::smatch achado;
            while (std::getline(arquivo, linha)) {
                if (!std::regex_search(linha, achado, inclusao))
                    continue;
                const std::string destino = pastaDe(achado[1].str());
                // A path of no table folder is a header beside the file, or a library's.
                if (destino.empty() || destino == origem)
                    continue;
                if (andares().at(destino) >= andares().at(origem)) {
                    violacoes.push_back(relativo + " includes " + achado[1].str());
                }
            }
        }
    }
    EXPECT_GT(arquivos, 300);
    for (const auto& v : violacoes) ADD_FAILURE() << v;
}

}  // namespace
