/*
 * Holds the fixed captions and printed texts of the proposal form as one ordered list of entries,
 * each with its top, its left and its text. The list covers these parts from top to bottom: the
 * policy header row, the main proponent's and the spouse's data blocks, and the mailing address.
 * After them come the two-column coverage header, the health declaration with its 17 numbered
 * items, the beneficiaries, the consent texts and the signature and witness places.
 * PropostaAdesao::MASCARA_DSA draws every entry in list order after it paints the grid images, and
 * the data it prints later lands in the blank places these captions leave.
 */
#include "kormov/invoices/MascaraProposta.h"

namespace kormov {

// The printed captions and texts of the proposal form, each at its top and
// left in twips, blanks included: the proponent fills the form by hand.
const std::vector<TextoMascara>& textosMascaraProposta() {
    // The vector is a function-local static, so it is built once, on the first call, and every
    // later call returns the same object. Each brace triple fills TextoMascara in field order:
    // top, left, then text. The entries are not sorted by top, because the witness and "Visto do
    // Estipulante" entries at 14750 come after the broker's at 15580. Drawing order does not move
    // anything, since each text is placed at its own position. A long sentence is split across
    // several entries whose tops step by about 130 to 145, and the words break where a line fills,
    // so a break can fall in mid-sentence, as with "nos" and "campos". The coverage header repeats
    // SUSEP, Cobertura and Capital at lefts 540/2700/4700 and 6050/8210/10210, matching the two
    // columns that imprimeCoberturas fills.
    static const std::vector<TextoMascara> textos{
        {590, 350, QStringLiteral("UOP")},
        {590, 1700, QStringLiteral("Apólice")},
        {590, 3250, QStringLiteral("Grupo")},
        {590, 4400, QStringLiteral("Plano")},
        {590, 5800, QStringLiteral(" Substipulante")},
        {1000, 350, QStringLiteral("Dados do Proponente Principal")},
        {1180, 350, QStringLiteral("Nome")},
        {1180, 5800, QStringLiteral("CPF")},
        {1180, 7770, QStringLiteral("Nascimento")},
        {1180, 9890, QStringLiteral("Certificado")},
        {1530, 350, QStringLiteral("Tipo de Movimento")},
        {1530, 1700, QStringLiteral("Cargo")},
        {1530, 4400, QStringLiteral("Admissão")},
        {1530, 5800, QStringLiteral("Sálario")},
        {1530, 7770, QStringLiteral("Peso")},
        {1530, 8780, QStringLiteral("Altura")},
        {1530, 9890, QStringLiteral("Início de Vigência")},
        {1920, 350, QStringLiteral("Dados do Cônjuge")},
        {2120, 350, QStringLiteral("Nome")},
        {2120, 5800, QStringLiteral("CPF")},
        {2120, 7770, QStringLiteral("Nascimento")},
        {2120, 9890, QStringLiteral("Certificado")},
        {2470, 350, QStringLiteral("Tipo de Movimento")},
        {2470, 7770, QStringLiteral("Peso")},
        {2470, 8780, QStringLiteral("Altura")},
        {2470, 9890, QStringLiteral("Início de Vigência")},
        {2850, 350, QStringLiteral("Endereço de Correspodência")},
        {3050, 350, QStringLiteral("Logradouro")},
        {3050, 4400, QStringLiteral("Bairro")},
        {3050, 7230, QStringLiteral("Cidade")},
        {3050, 9330, QStringLiteral("Estado")},
        {3050, 9890, QStringLiteral("CEP")},
        {3430, 350, QStringLiteral("Capitais Segurados / Coberturas")},
        {3650, 540, QStringLiteral("Processo SUSEP")},
        {3650, 2700, QStringLiteral("Cobertura")},
        {3650, 4700, QStringLiteral("Capital (R$)")},
        {3650, 6050, QStringLiteral("Processo SUSEP")},
        {3650, 8210, QStringLiteral("Cobertura")},
        {3650, 10210, QStringLiteral("Capital (R$)")},
        {4890, 300,
         QStringLiteral("Esta declaração deverá ser preenchida a próprio punho pelo proponente "
                        "principal, inclusive as declarações do cônjuge, quando esta cobertura for "
                        "contratada, escrevendo 'Sim' ou 'Não' nos")},
        {5000, 300,
         QStringLiteral("campos de respostas. Para eventuais explicações, quando for o caso, "
                        "utilizar as linhas abaixo de cada pergunta.")},
        {4945, 10050, QStringLiteral("Respostas Sim/Não")},
        {5180, 415, QStringLiteral("Item")},
        {5180, 4450, QStringLiteral("Declaração de Saúde e Atividade")},
        {5200, 9950, QStringLiteral("Principal")},
        {5200, 10770, QStringLiteral("Cônjuge")},
        {5400, 445, QStringLiteral("01")},
        {5400, 815,
         QStringLiteral("Encontra-se atualmente em plena atividade profissional? Em caso negativo, "
                        "especifique o motivo. Caso seja aposentado, especifique se a "
                        "aposentadoria ocorreu por tempo de ")},
        {5530, 815, QStringLiteral("serviço, idade ou por invalidez.")},
        {5750, 445, QStringLiteral("02")},
        {5750, 815,
         QStringLiteral("Pratica competições desportivas, para-quedismo ou exerce atividade, em "
                        "caráter profissional ou amador, a bordo de aeronaves que não sejam de "
                        "linhas regulares? Favor informar ")},
        {5880, 815, QStringLiteral("qual.")},
        {6100, 445, QStringLiteral("03")},
        {6100, 815,
         QStringLiteral("É portador de alguma moléstia ou doença (inclusive profissional) que o "
                        "obrigue a consultar médicos, fazer exames ou tomar algum medicamento "
                        "periodicamente? Em caso afirmativo,")},
        {6230, 815, QStringLiteral("favor informar qual é a periodicidade.")},
        {6450, 445, QStringLiteral("04")},
        {6450, 815,
         QStringLiteral("Já foi submetido a tratamento clínico (inclusive punção ou biopsia), "
                        "cirúrgico, tratamento com radioterapia, quimioterapia, cobaltoterapia ou "
                        "de reabilitação em regime de internação")},
        {6580, 815,
         QStringLiteral("(inclusive para tratamento de dependência química de álcool ou droga)? Em "
                        "caso afirmativo, favor informar quando, onde e motivo ?")},
        {6830, 445, QStringLiteral("05")},
        {6830, 815,
         QStringLiteral("É ou foi portador de alguma deficiência de sentidos (visão ou audição), "
                        "defeitos físicos em membros ou órgãos? Cite-os, indicando o grau de "
                        "redução funcional e se necessita de")},
        {6990, 815,
         QStringLiteral(
             "auxílio de pessoas, assistência mecânica, óculos ou lentes de contato com grau.")},
        {7180, 445, QStringLiteral("06")},
        {7180, 815,
         QStringLiteral("Realizou ou está realizando exames para a descoberta de alguma doença "
                        "(inclusive infecto-contagiosa, AIDS ou outras doenças sexualmente "
                        "transmissíveis) ou para a realização de")},
        {7310, 815, QStringLiteral("cirurgia? Em caso afirmativo , favor informar quais exames.")},
        {7530, 445, QStringLiteral("07")},
        {7530, 815,
         QStringLiteral("Tem diabetes, sofre ou sofreu de alteração de níveis pressóricos "
                        "(hipertensão arterial), tem ou teve problema circulatório ou vascular? Em "
                        "caso afirmativo, informar qual e quando")},
        {7660, 815, QStringLiteral("esteve em tratamento.")},
        {7880, 445, QStringLiteral("08")},
        {7880, 815,
         QStringLiteral("Tem ou teve algum problema, ou já realizou exames cardiológicos para "
                        "detectar alguma doença do coração tais como: angina, arritmias cardíacas, "
                        "infarto do miocárdio, doença das")},
        {8010, 815,
         QStringLiteral("válvulas do coração ou outras patologias do coração e suas artérias?")},
        {8240, 445, QStringLiteral("09")},
        {8240, 815,
         QStringLiteral("Tem ou teve alguma das seguintes situações: Acidente Vascular Cerebral, "
                        "Doença de Alzheimer, Doença de Parkinson, esclerose múltipla, doença "
                        "neurológica degenerativa, tumores")},
        {8370, 815,
         QStringLiteral("(benigno ou maligno), doença do sangue ou auto-imune? Em caso afirmativo, "
                        "favor informar qual, diagnóstico e tratamento adotado.")},
        {8590, 445, QStringLiteral("10")},
        {8590, 815,
         QStringLiteral("Tem ou teve alguma doença ou disfunção do trato gastrointestinal, na "
                        "próstata, bexiga ou nos rins (inclusive insuficiência renal, tratamento "
                        "de diálise/hemodiálise ou tumor renal) ? ")},
        {8730, 815,
         QStringLiteral("Em caso afirmativo, especifique o problema e tratamento adotado.")},
        {8940, 445, QStringLiteral("11")},
        {8960, 815,
         QStringLiteral("Submeteu-se ou tem indicação para algum transplante? Especifique.")},
        {9200, 445, QStringLiteral("12")},
        {9200, 815,
         QStringLiteral("Tem ou teve algum problema pulmonar ou doença psiquiátrica (depressão ou "
                        "distúrbios de comportamento)? Em caso afirmativo, favor informar qual é o "
                        "tratamento e medicação ")},
        {9330, 815, QStringLiteral("adotados.")},
        {9545, 445, QStringLiteral("13")},
        {9545, 815,
         QStringLiteral("Tem ou teve problemas nas articulações, nos ossos, nervos ou na coluna "
                        "(desvios, fraturas ou hérnias de disco)? Em caso afirmativo, favor "
                        "informar qual o tratamento adotado.")},
        {9755, 445, QStringLiteral("14")},
        {9755, 815,
         QStringLiteral("Possui outro(s) seguro(s) de Vida ou Acidentes Pessoais em vigor nesta "
                        "data e/ou teve alguma proposta recusada ou pendente de aceitação? Em caso "
                        "afirmativo, especifique.")},
        {9995, 425, QStringLiteral("15")},
        {9995, 815,
         QStringLiteral("Realizou exames específicos para detectar alguma doença nos últimos 5 "
                        "anos, tais como: exames de sangue, de urina, raio X, angiografia, "
                        "ressonância magnética, tomografia, pet CT")},
        {10125, 815,
         QStringLiteral("ou qualquer outro exame de diagnóstico? Especifique o(s) tipo(s) de "
                        "exame(s),data da realização e o(s) resultado(s)")},
        {10345, 445, QStringLiteral("16")},
        {10345, 815,
         QStringLiteral("Já foi seqüestrado ou sofreu ameaças de seqüestro ou de morte?")},
        {10575, 445, QStringLiteral("17")},
        {10575, 815,
         QStringLiteral(
             "Seu salário é a única fonte de renda? Em caso negativo, qual(is) a(s) outra(s). ")},
        {10785, 350, QStringLiteral("Beneficiários")},
        {11050, 350,
         QStringLiteral("É livre a nomeação dos beneficiários na Proposta de Adesão e estes podem "
                        "ser substituídos a qualquer tempo. Para proceder a substituição, é "
                        "necessário o preenchimento de formulário específico que se encontra a ")},
        {11160, 350,
         QStringLiteral(
             "disposição junto ao estipulante. Na falta de indicação de beneficiários, não "
             "prevalecendo ou sendo nula a indicação efetuada, estes serão designados de acordo "
             "com a legislação em vigor. Não havendo beneficiários legais, ")},
        {11290, 350,
         QStringLiteral("serão beneficiários aqueles que provarem que a morte do segurado lhes "
                        "privou de meios de subsistência.")},
        {11550, 415, QStringLiteral("Item")},
        {11550, 3700, QStringLiteral("Nome de Beneficiário")},
        {11550, 7450, QStringLiteral("Data de Nascimento")},
        {11550, 8710, QStringLiteral("Grau de Parentesco")},
        {11550, 10310, QStringLiteral("Percentual")},
        {11780, 445, QStringLiteral("01")},
        {11980, 445, QStringLiteral("02")},
        {12200, 445, QStringLiteral("03")},
        {12420, 445, QStringLiteral("04")},
        {12650, 1900,
         QStringLiteral(
             "A soma dos percentuais não podem ultrapassar 100%. Os beneficiários poderão ser "
             "suibstituídos a qualquer tempo mediante comunicação por escrito.")},
        {12850, 350,
         QStringLiteral(
             "Declaro para os devidos fins e efeitos que as informações prestadas nesta proposta "
             "são verdadeiras e completas, estando ciente que, de acordo com o artigo 766 do "
             "Código Civil Brasileiro, se o segurado, por si ou por seu ")},
        {12995, 350,
         QStringLiteral(
             "representante, fizer declarações inexatas ou omitir circunstâncias que possam "
             "influir na aceitação da proposta ou na taxa do prêmio, perderá o direito à garantia, "
             "além de ficar obrigado ao prêmio vencido. Autorizo a ")},
        {13140, 350,
         QStringLiteral("Vantora a buscar, se necessário, novos subsídios para análise e "
                        "verificação das informações aqui prestadas, no momento da contratação ou "
                        "na ocorrência de sinistro. ")},
        {13285, 350,
         QStringLiteral("Concordo que as declarações prestadas passem a fazer parte integrante do "
                        "contrato do seguro a ser celebrado com a Vantora, ficando a mesma "
                        "autorizada a utilizá-las, em qualquer época, no amparo e na defesa de ")},
        {13430, 350,
         QStringLiteral(
             "seus direitos, sem que tal autorização implique em ofensa ao sigilo profissional. "
             "Autorizo ainda quaisquer outras entidades médicas que tenham me assistido "
             "clinicamente, as quais dispenso do sigilo profissional, a prestar ")},
        {13575, 350,
         QStringLiteral("informações completas sobre consultas, tratamentos ou diagnósticos sobre "
                        "minha pessoa.")},
        {13720, 350,
         QStringLiteral(
             "Pelo presente, autorizo a inclusão do meu nome na apólice de seguro de pessoas "
             "contratada pela pessoa jurídica, indicada no anverso como Estipulante, a quem "
             "concedo o direito de agir em meu nome no cumprimento de ")},
        {13865, 350,
         QStringLiteral(
             "todas as cláusulas das Condições Gerais, devendo ser encaminhadas diretamente ao "
             "aludido Estipulante, as comunicações ou avisos inerentes ao contrato, que para tal "
             "fim, fica investido de poderes de representação. ")},
        {14010, 350,
         QStringLiteral("Entretanto, fica ressalvado que os poderes de representação, ora "
                        "outorgados, não lhe darão direito de cancelar o seguro aqui proposto, sem "
                        "o meu consentimento expresso, enquanto o pagamento do prêmio correr ")},
        {14155, 350,
         QStringLiteral("integralmente sob a minha responsabilidade, estando ciente, contudo, que "
                        "esta apólice poderá deixar de ser renovada em seu aniversário por decisão "
                        "do Estipulante ou da Seguradora.")},
        {14340, 350, QStringLiteral("Local e Data")},
        {14340, 5800, QStringLiteral("Assinatura do Proponente")},
        {14750, 350, QStringLiteral("Sendo  o proponente   analfabeto")},
        {14885, 350, QStringLiteral("deverá esta  proposta ser firmada")},
        {15020, 350, QStringLiteral("a    rogo,  assinando    aqui   dois")},
        {15155, 350, QStringLiteral("outros  componentes   do   grupo")},
        {15290, 350, QStringLiteral("como testemunhas  e  ter o  visto")},
        {15425, 350, QStringLiteral("do estipulante.")},
        {14750, 2100, QStringLiteral("1ª Testemunha")},
        {15580, 350, QStringLiteral("Nome do Corretor")},
        {15570, 5800, QStringLiteral("Código do Corretor SUSEP")},
        {14750, 8690, QStringLiteral("Visto do Estipulante")},
        // The second witness's signature place, below the first's.
        {15155, 2100, QStringLiteral("2ª Testemunha")},
    };
    // Callers get a reference into the static, which stays valid for the rest of the program.
    // Callers share this one list and only read it.
    return textos;
}

}  // namespace kormov
