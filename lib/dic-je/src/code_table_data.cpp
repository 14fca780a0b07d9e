// The JE code table's compiled-in lists. Names are written here in UTF-8 and converted to
// Shift-JIS once, when the table is first used.

#include "code_table_data.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "sjis_util.h"

namespace wb::dicje::detail {
namespace {

// One kind and its run of codes, from first up to but not including first + count. The row's
// position in kKinds is the kind's index. The runs follow each other without gaps: POS has 4 to
// 24, DPOS 25 and 26, and IT starts at 27. A kind that grows therefore moves the first code of the
// rows after it, and the codes written out in kValues have to move with them.
struct KindRow {
    // Stored without conversion, so it has to stay ASCII. kLists and kInternalKinds refer to a
    // kind by this text and must match it exactly.
    const char* keyword;
    const char* jname;
    int first;
    // May be 0. UNIT and PERSON both start at 197, but UNIT covers no code, so 197 belongs to
    // PERSON.
    int count;
};

// Index 0 is the empty kind.
constexpr KindRow kKinds[] = {
    {"", "", 0, 0},
    {"JWORD", "見出し語", 1, 1},
    {"JYOMI", "読み", 2, 1},
    {"JIKEIGO", "異形語", 3, 1},
    {"POS", "品詞", 4, 21},
    {"DPOS", "詳細品詞", 25, 2},
    {"IT", "活用型", 27, 33},
    {"KTYPE_FLAG", "活用型フラグ", 60, 2},
    {"KFORM", "活用形", 62, 17},
    {"VFEAT", "動詞の意味素性", 79, 2},
    {"WILL", "意志", 81, 2},
    {"FEAT", "意味素性", 83, 112},
    {"NOUN_TYPE", "名詞タイプ", 195, 2},
    {"UNIT", "単位", 197, 0},
    {"PERSON", "人称", 197, 3},
    {"SEX", "性", 200, 3},
    {"UNMODIFIED", "非被修飾性", 203, 1},
    {"JAAT", "日限定用法", 204, 2},
    {"FNEG", "否定と呼応", 206, 2},
    {"TENSE", "テンス", 208, 6},
    {"CASE", "格指定助詞", 214, 225},
    {"RINFO", "制限情報", 439, 75},
    {"KYOKI", "共起", 514, 1},
    {"NINIKAKU", "任意格", 515, 1},
    {"CASENO", "対応番号", 516, 1},
    {"EWORD", "英語語形", 517, 1},
    {"EPOS", "英語品詞", 518, 15},
    {"EISINFLEX", "活用するか", 533, 1},
    {"INDEFINITE", "不定冠詞", 534, 3},
    {"DEFINITE", "定冠詞", 537, 4},
    {"AN", "ANか", 541, 1},
    {"COUNT", "可算", 542, 2},
    {"NUMBER", "数", 544, 2},
    {"DE", "での訳語", 546, 1},
    {"NI", "にの訳語", 547, 1},
    {"USAGE", "形容詞の用法", 548, 2},
    {"GINFO", "生成情報", 550, 71},
    {"COMMENT", "コメント", 621, 1},
    {"PATTERN", "パターン", 622, 3},
    {"-YAKU", "訳", 625, 3},
    {"-JKAKU", "-JKAKU", 628, 3},
    {"-EKAKU", "-EKAKU", 631, 3},
    {"CATCODE", "カテゴリコード", 634, 16},
    {"JSPEC", "識別情報", 650, 43},
    {"IINFO", "IINFO", 693, 2},
    {"EINFL", "EINFL", 695, 1},
    {"JUNIT", "JUNIT", 696, 1},
    {"EUNIT", "EUNIT", 697, 1},
    {"ZEN", "前接情報", 698, 80},
    {"KOU", "後接情報", 778, 83},
    {"PREPATTERN", "前接表記パターン", 861, 1},
    {"POSTPATTERN", "後接表記パターン", 862, 1},
    {"SRCFILE", "SRCFILE", 863, 1},
    {"UNKNOWN", "UNKNOWN", 864, 0},
};
// build reads the rows by index up to cdtab_kindnum, so a row added or removed without changing
// that constant has to stop compilation.
static_assert(std::size(kKinds) == cdtab_kindnum);

// Negative because 0 is a real alternate code, for example that of OO (27) and NEU (202).
constexpr int kNoAlt = -1;

// The code serves as an index in build, so the rows may stand in any order; those for 1 to 3 come
// after 549. The kind is not given here: it follows from the run in kKinds that holds the code.
struct ValueRow {
    int code;
    const char* name;   // code name or ""
    const char* jname;  // Japanese name or ""
    // Not unique, even within one kind: NOINDEF (534) and MOD_INDEFINITE (536) both have 2. An
    // alternate code alone therefore cannot be turned back into a code.
    int alt;            // kNoAlt when there is none
};

// Values with both names or alternate codes, by code.
constexpr ValueRow kValues[] = {
    {4, "N", "名詞", 16}, {5, "V", "動詞", 33}, {6, "A", "形容詞", 34},
    {7, "AD", "形容動詞", 35}, {8, "D", "副詞", 48}, {9, "JSKAK", "格助詞", 511},
    {10, "JSTAI", "連体助詞", 2559}, {11, "JSSET", "接続助詞", 1293},
    {12, "JSHO", "補文助詞", 1550}, {13, "JSHOTAI", "補文連体助詞", 1797},
    {14, "JSF", "", 791}, {15, "JO", "内部助詞", 512}, {16, "JD", "助動詞", 61440},
    {17, "PX", "接頭語", 177}, {18, "SX", "接尾語", 178}, {19, "SUUSHI", "数詞", 24},
    {20, "SETSUZOKUSHI", "接続詞", 96}, {21, "JOSUUSHI", "助数詞", 25},
    {22, "DAIMEISHI", "代名詞", 17}, {23, "KANDOUSHI", "感動詞", 160}, {24, "S", "文", 127},
    {25, "RENTAISHI", "連体詞", kNoAlt}, {26, "DET_ADJ", "限定形容詞", kNoAlt},
    {27, "OO", "無活用", 0}, {28, "UL", "一段", 1}, {29, "K5", "カ行五段", 2},
    {30, "G5", "ガ行五段", 3}, {31, "S5", "サ行五段", 4}, {32, "T5", "タ行五段", 5},
    {33, "N5", "ナ行五段", 6}, {34, "B5", "バ行五段", 7}, {35, "M5", "マ行五段", 8},
    {36, "R5", "ラ行五段", 9}, {37, "W5", "ワ行五段", 10}, {38, "K1", "カ変１", 11},
    {39, "K2", "カ変２", 12}, {40, "K3", "カ変３", 13}, {41, "S1", "サ変１", 14},
    {42, "S2", "サ変２", 15}, {43, "S3", "サ変３", 16}, {44, "Z1", "ザ変１", 17},
    {45, "A1", "形容詞型", 18}, {46, "D1", "形容動詞型", 19}, {47, "DN", "形容動詞の型", 20},
    {48, "D3", "形容動詞たる型", 32}, {49, "DT", "形容動詞たると型", 33},
    {50, "NX", "ノ型", 41}, {51, "XN", "ヌ型", 22}, {52, "XB", "ベシ型", 23},
    {53, "_DA", "ダ型", 25}, {54, "_TA", "タ型", 26}, {55, "DS", "デス型", 27},
    {56, "MS", "マス型", 28}, {57, "RX", "下さい型", 29}, {58, "RR", "ある型", 21},
    {59, "DI", "", 42}, {60, "", "可能活用禁止", 1}, {61, "", "連用中止禁止", 2},
    {79, "DYN", "動作", kNoAlt}, {80, "STA", "状態", kNoAlt}, {81, "WILL", "有意志", kNoAlt},
    {82, "NOWILL", "無意志", kNoAlt}, {195, "COMMON", "普通名詞", kNoAlt},
    {196, "PROPER", "固有名詞", kNoAlt}, {197, "FIR", "一人称", 1}, {198, "SEC", "二人称", 2},
    {199, "THI", "三人称", 3}, {200, "MAS", "男性", 1}, {201, "FEM", "女性", 2},
    {202, "NEU", "中性", 0}, {203, "UNMODIFIED", "非被修飾", 1},
    {204, "JAAT", "日限定用法のみ", 1}, {205, "JAAT2", "日限定用法のみ２", 2},
    {206, "REL_NEG", "否定と呼応", 1}, {207, "DNOTNOT", "否定と呼応ＮＯＴをつける", 2},
    {208, "TENSE_PAST", "過去", kNoAlt}, {209, "TENSE_FUTURE", "未来", kNoAlt},
    {210, "TENSE_PRESENT", "現在", kNoAlt}, {211, "TENSE_ING", "進行", kNoAlt},
    {212, "TENSE_PER", "完了", kNoAlt}, {213, "TENSE_PER_ING", "完了進行", kNoAlt},
    {514, "KYOKI", "", kNoAlt}, {515, "NINIKAKU", "", kNoAlt}, {516, "CASENO", "", kNoAlt},
    {517, "EWORD", "", kNoAlt},
    {518, "E_NOPOS", "英無品詞", 96}, {519, "E_N", "英名詞", 65}, {520, "E_V", "英動詞", 71},
    {521, "E_A", "英形容詞", 75}, {522, "E_D", "英副詞", 76}, {523, "E_DP", "英副詞小辞", 77},
    {524, "E_PN", "英代名詞", 66}, {525, "E_I", "英人称代名詞", 67},
    {526, "E_P", "英前置詞", 78}, {527, "E_DM", "英限定詞", 83},
    {528, "E_QN", "英疑問代名詞", 90}, {529, "E_QI", "英疑問人称代名詞", 91},
    {530, "E_QA", "英疑問形容詞", 92}, {531, "E_QD", "英疑問副詞", 93},
    {532, "E_RD", "英関係副詞", 87}, {533, "EISINFLEX", "", kNoAlt},
    {534, "NOINDEF", "不定冠詞なし", 2}, {535, "INDEF", "不定冠詞あり", 1},
    {536, "MOD_INDEFINITE", "修飾時不定冠詞あり", 2}, {537, "NODEF", "定冠詞なし", 2},
    {538, "DEF", "定冠詞必須", 1}, {539, "DEFINITE", "定冠詞あり", 1},
    {540, "DEF_ALWAYS", "定冠詞常用", 3}, {541, "AN", "ＡＮをとる", kNoAlt},
    {542, "C", "可算", 1}, {543, "UC", "非可算", 2}, {544, "SL", "単数", 1},
    {545, "PL", "複数", 2}, {546, "DE", "", kNoAlt}, {547, "NI", "", kNoAlt},
    {548, "ATTR", "限定用法", 1}, {549, "PRED", "述語用法", 2},
    {1, "JWORD", "", kNoAlt}, {2, "JYOMI", "", kNoAlt}, {3, "JIKEIGO", "", kNoAlt},
    {621, "COMMENT", "", kNoAlt}, {695, "EINFL", "", kNoAlt}, {696, "JUNIT", "", kNoAlt},
    {697, "EUNIT", "", kNoAlt}, {861, "PREPATTERN", "", kNoAlt},
    {862, "POSTPATTERN", "", kNoAlt}, {863, "SRCFILE", "", kNoAlt},
    {622, "pattern_begin", "", kNoAlt}, {623, "pattern_end", "", kNoAlt},
    {624, "pattern_no", "", kNoAlt}, {625, "yaku_begin", "", kNoAlt},
    {626, "yaku_end", "", kNoAlt}, {627, "yaku_no", "", kNoAlt},
    {628, "jkaku_begin", "", kNoAlt}, {629, "jkaku_end", "", kNoAlt},
    {630, "jkaku_no", "", kNoAlt}, {631, "ekaku_begin", "", kNoAlt},
    {632, "ekaku_end", "", kNoAlt}, {633, "ekaku_no", "", kNoAlt},
};

// The kinds listed by name alone, in code order from the kind's first code. A name holding a
// byte above 0x7F is a Japanese name (the value has no code name).
struct ListRow {
    // Has to equal a keyword in kKinds, because build takes the first code from the row it finds
    // by this text.
    const char* kind;
    // A name's place in the list decides its code. FEAT starts at 83, so DIV is 83 and HUM, the
    // sixth name, is 88. Inserting a name moves all the later ones up by one. The number of names
    // has to agree with the kind's count, since a surplus name would land on the codes of the next
    // kind.
    const char* names;  // comma-separated
};
// The kinds listed here have no rows in kValues, so the two loops in build do not overwrite each
// other's names. Their values keep kNoAlt, as a list has no room for alternate codes.
constexpr ListRow kLists[] = {
    {"KFORM",
     "KF_MIZEN_NU,KF_MIZEN_NA,KF_MIZEN_SERU,KF_MIZEN_SASE,KF_MIZEN_O,KF_MIZEN_YOU,"
     "KF_MIZEN_A,KF_RENYO,KF_RENYO_T,KF_ONBIN_T,KF_ONBIN_D,KF_SHUSHI,KF_RENTAI,"
     "KF_KATEI,KF_MEIREI,KF_GOKAN,KF_SHUREN"},
    {"FEAT",
     "DIV,CON,NAT,LIF,ANI,HUM,HUMDR,QAD,BIR,ISC,FIS,XANI,PLA,TRE,FLO,XPLA,XLIF,IAN,"
     "GEO,SUB,SOL,LIQ,GAS,XSUB,XIAN,XNAT,ART,AUT,VEH,GON,GIN,RID,BOA,TAK,XVEH,XAUT,"
     "INS,USB,XART,ORG,NTN,CMP,XORG,XCON,ABS,ACT,PHY,COM,LIN,XCOM,MEN,RTN,EMO,SEN,"
     "XMEN,PHE,GPH,NPH,PPH,XNPH,SPH,XPHE,XACT,REL,EXI,XREL,APR,INT,MET,CUS,XAPR,ATT,"
     "MAN,COL,FOR,MOA,XMAN,CHA,DEG,FRE,XDEG,QUA,NUM,UNI,DIS,WEI,CAP,ARE,MON,AGE,ANG,"
     "RAT,XUNI,XQUA,XATT,XABS,XDIV,TIM,PUN,TAT,TON,TIN,XPUN,DUR,XTIM,LOC,POI,SPA,DIR,"
     "PLN,XLOC,MOD"},
    {"CASE",
     "の,が,なら,を,のことを,に,にまで,で,へ,と,から,より,"
     "として,にしては,により,によって,まで,において,に関して,"
     "について,に対し,に対して,にとって,の上に,の上で,の中に,"
     "の中へ,の中を,のため,のために,の代わりに,の間で,の間に,"
     "の間を,のように,間を,の回りを,の周りを,の周囲を,"
     "に対する,による,との,のような,は,も,か,かどうか,て,よう,"
     "にも,とは,には,通り,ように,様に,ために,うと,での,という,"
     "までの,格助詞イジョウニ,格助詞ニイタルマデ,"
     "格助詞ニカケテ,格助詞トキ,接続助詞ナラバ,接続助詞ト,"
     "接続助詞シテカラ,接続助詞コトデ,接続助詞ガ,"
     "接続助詞ノニ,接続助詞テ,接続助詞ノデ,接続助詞カラ,"
     "接続助詞テモ,接続助詞デモ,接続助詞カ,補文助詞ニ,"
     "補文助詞ノニ,補文助詞ト,補文連体助詞トノ,係助詞ハ,"
     "係助詞モ,係助詞ゾ,係助詞コソ,係助詞ナラ,副助詞,"
     "副助詞スラ,副助詞サエ,副助詞デモ,副助詞シカ,副助詞キリ,"
     "副助詞ダケ,副助詞ノミ,副助詞ホド,副助詞クライ,"
     "副助詞グライ,副助詞ナド,副助詞ナンカ,副助詞ゴト,"
     "副助詞ズツ,副助詞ラ,副助詞トテモ,副助詞命令,副助詞制止,"
     "副助詞丁寧制止,副助詞依頼,副助詞丁寧依頼,副助詞無視,"
     "並列助詞ヤ,並列助詞ヤラ,並列助詞ダノ,並列助詞ナリ,"
     "並列助詞カ,多義助詞ノ１,多義助詞ノ２,特殊助詞カンマ,"
     "特殊助詞右引用,特殊助詞右二重引用,特殊助詞右引用句点,"
     "特殊助詞右二重引用句点,特殊助詞右引用感嘆,"
     "特殊助詞右二重引用感嘆,名詞未知語助詞,副詞未知語助詞,"
     "受身助動詞レル,受身助動詞ラレル,受身助動詞レテクル,"
     "受身助動詞ニナル,受身助動詞テアル,使役助動詞セル,"
     "使役助動詞サセル,依頼助動詞モラウ,依頼助動詞ホシイ,"
     "依頼助動詞尾語,時制助動詞タ,時制助動詞ダ,推量助動詞ウ,"
     "推量助動詞マショウ,推量助動詞ベシ,推量助動詞ハズ,"
     "推量助動詞ラシイ,打消助動詞ナイ,打消推量助動詞マイ,"
     "打消推量助動詞マジ,断定助動詞ダ,断定助動詞デス,"
     "断定助動詞コトダ,断定助動詞スギナイ,希望助動詞タイ,"
     "希望助動詞タガル,様態助動詞ソウ,様態助動詞ナサソウ,"
     "伝聞助動詞ソウ,比況助動詞ヨウ,比況助動詞フウ,"
     "比況助動詞ミタイ,比況助動詞ゴトシ,丁寧助動詞マス,"
     "助動詞ネバナラナイ,助動詞テモヨイ,助動詞テハナラナイ,"
     "助動詞ナクテモヨイ,助動詞ニチガイナイ,"
     "助動詞コトガデキル,助動詞コトガデキナイ,"
     "助動詞カモシレナイ,助動詞トハカギラナイ,助動詞ハズダ,"
     "助動詞ハズガナイ,助動詞デキル,助動詞カノウ,"
     "助動詞カネル,助動詞トコロ,助動詞サナカ,助動詞テイル,"
     "助動詞進行テイル,助動詞ベカラズ,助動詞ツモリ,"
     "助動詞ナイツモリ,助動詞シテアゲル,助動詞テクダサイ,"
     "助動詞オネガイ,助動詞シナサイ,助動詞ヨウトシテイル,"
     "助動詞カンガエダ,助動詞シテシマウ,助動詞ナル,"
     "助動詞ナッテシマウ,助動詞シテミル,助動詞ツヅケル,"
     "助動詞オエル,助動詞オワル,助動詞オエラレル,"
     "助動詞ハジメル,助動詞ハジマル,助動詞ニクイ,"
     "助動詞ヤスイ,助動詞シガチ,助動詞ヨユウガナイ,"
     "助動詞ケイコウガアル,助動詞予定,助動詞予定ヨウニ,"
     "助動詞シタホウガヨイ,助動詞テクル,助動詞ヲスル,"
     "助動詞スギル,助動詞カケル,助動詞スルダケデヨイ,"
     "助動詞セザルヲエナイ,助動詞セズニハイラレヌ,"
     "助動詞テオク,助動詞ナイデオク,助動詞依頼,"
     "助動詞丁寧依頼,助動詞アリガトウ,"
     "助動詞トテモアリガトウ,助動詞モウス,助動詞イタス,"
     "助動詞制止,助動詞丁寧制止,助動詞ヨウニナル,"
     "助動詞モノトスル,形容詞未知語助動詞,助動詞無視,"
     "助動詞副詞"},
    {"RINFO",
     "ING,NING,FUT,PST,PER,PER_ING,NEG_PRED,R_NEG,R_NNEG,R_MO,R_DEMO,R_NO_HA,R_TOMO,"
     "R_NS,R_QS,R_CD,R_CS,過去呼応,R_MUST,R_ATTR,STAT,MOD_SAHEN,MOD_NEIGHBOR,"
     "IMMED,SENTBEG,NO_CASE,SET_REL,PAT,PRIO,DOWN,JSTPRE,CAN,NOT,NEG,POS,PERN,TPER,"
     "NPST,NCAU,NCAN,DA,TEIRU,RARERU,NAI,SASERU,DEKIRU,TA,COND,DOMI_HA,CONCESS,"
     "MATCH_GAWO,MOD_ADJ,PAST,INC_PAST,PHRASAL,SUBJ_NO,SEPA,SEPA_C,CMP_EQU,"
     "CMP_PURPOSE,CMP_QUOTE,CMP_WH,A_IMED,V_IMED,MOD_STATE,SUBJ,PURPOSE,NOLOCT,M_V,"
     "M_A,M_D,M_N,M_S,M_Q,WEAK"},
    {"GINFO",
     "that,clause,to,subj-to,for-to,of-to,ing,_,wh,the,ones,ones1,ones2,ones3,ones4,"
     "ones5,one,oneself,pp,it,there,p,singular,plural,count,uncount,INVAL,PASS,PAS,"
     "CPA,CPACPA,SUP,no_def,no_indef,must_def,must_indef,PREDM,GPL,c_subj,c_obj,comma,"
     "aux_past,aux_can,aux_may,aux_must,aux_will,aux_should,not,coord,caus,caus_pas,"
     "caus-to,req-to,omit_be,must_prep,prep,pp_ing,s_subj,must_subj_s_subj,for_s_subj,"
     "rel_clause,predend,sentbeg,sentend,post,jprep,jpost,PREP,POST,ncap,c_agree"},
    {"CATCODE",
     "CAT_UNKNOWN,CAT_TO,CAT_DO,CAT_FU,CAT_KEN,CAT_SHI,CAT_KU,CAT_CHO,CAT_TOKYO,"
     "CAT_SEI,CAT_MEI,CAT_ORG,CAT_NTN,CAT_CMP,CAT_GUN,CAT_CHOSON"},
    {"JSPEC",
     "JSPEC,識別情報および,識別情報また,識別情報または,"
     "識別情報そして,識別情報ならびに,識別情報より,"
     "識別情報さらに,識別情報つまり,識別情報すなわち,"
     "識別情報ないし,識別情報こと,識別情報もの,"
     "識別情報準体の,識別情報通り,識別情報ある,識別情報ない,"
     "識別情報なる,識別情報する,識別情報いる,識別情報できる,"
     "識別情報行う,識別情報言う,識別情報続ける,"
     "識別情報文頭では,接頭辞,接尾辞,可能形,場所代名詞,"
     "名詞型動詞,丁寧接頭辞,人称代名詞,疑問詞,単純疑問詞,"
     "タイトル,指示代名詞,トモ呼応名詞,アリガトウ,イタダク,"
     "複数指示代名詞,文区切り記号,上書き,無効"},
    {"IINFO",
     "MORE,NOINF"},
    {"ZEN",
     "ZEN_KUTEN,ZEN_TTN,ZEN_NN,ZEN_NNI,ZEN_NSX,ZEN_NK,ZEN_ZR,ZEN_SBNN,ZEN_SBV,ZEN_XU,"
     "ZEN_XSR1,ZEN_XSR2,ZEN_XM,ZEN_XMNU,ZEN_XMN,ZEN_XY,ZEN_XYSD,ZEN_XYT,ZEN_XYD,"
     "ZEN_XSB,ZEN_XS,ZEN_XSG,ZEN_XSHS,ZEN_XTMD,ZEN_XTMK,ZEN_XTHD,ZEN_XTKT,ZEN_XC,"
     "ZEN_XC2,ZEN_XCXD,ZEN_XCXA,ZEN_XCXU,ZEN_XCXW,ZEN_XARU,ZEN_JSGA,ZEN_JST,ZEN_JSTO,"
     "ZEN_JSTM,ZEN_JSOV,ZEN_JSAS,ZEN_JSKG,ZEN_JSKT,ZEN_JSXS,ZEN_JSYT,ZEN_JSYD,"
     "ZEN_JSNR,ZEN_JSY,ZEN_JSTN,ZEN_JSTP,ZEN_JSK,ZEN_JKJT,ZEN_JANO,ZEN_JVNO,ZEN_JAKA,"
     "ZEN_JAC,ZEN_JDOL,ZEN_JDBR,ZEN_JDNM,ZEN_JVSK,ZEN_JVY,ZEN_JVMO,ZEN_JVHA,ZEN_JZ,"
     "ZEN_JZK,ZEN_JZM,ZEN_JZI,ZEN_JZN,ZEN_JQ,ZEN_JQKA,ZEN_JQNK,ZEN_JDANONARI,ZEN_RQTB,"
     "ZEN_SYMQ,ZEN_B001,ZEN_B010,ZEN_B100,ZEN_B002,ZEN_B003,ZEN_BXXX,ZEN_SBEG"},
    {"KOU",
     "KOU_KUTEN,KOU_TTN,KOU_CQUOTE,KOU_N,KOU_NNI,KOU_NS,KOU_NF,KOU_F,KOU_FG,KOU_R,"
     "KOU_R_N,KOU_C,KOU_V_MIZEN_NU,KOU_V_MIZEN_NAI,KOU_V_MIZEN_SERU,KOU_V_MIZEN_O,"
     "KOU_V_ONBIN_T,KOU_V_ONBIN_D,KOU_V_RENYO,KOU_V_RENYO_C,KOU_V_SHUSHI,KOU_V_RENTAI,"
     "KOU_V_RENTAI_BEK,KOU_V_KATEI,KOU_V_MEIREI,KOU_V_GOKAN,KOU_V_MIZEN_SASE,"
     "KOU_V_MIZEN_YOU,KOU_AG,KOU_AM1,KOU_AM2,KOU_AM3,KOU_AY1,KOU_AY2,KOU_AS,KOU_AT,"
     "KOU_AK,KOU_KG,KOU_KM2,KOU_KM3,KOU_KY1,KOU_KY1_C,KOU_KY2,KOU_KS,KOU_KT,KOU_KK,"
     "KOU_XAS,KOU_XAT,KOU_XTS,KOU_XTT,KOU_XCY,KOU_JKX,KOU_JKWO,KOU_JNX,KOU_JKTS,"
     "KOU_JKDA,KOU_JK,KOU_JSTE,KOU_JVK,KOU_JDDA,KOU_JDX1,KOU_JDBK,KOU_JDND,KOU_JKSQ,"
     "KOU_JKR,KOU_JVX1,KOU_JVX2,KOU_JVX3,KOU_JVX,KOU_JR,KOU_JRN,KOU_JRNT,KOU_JE,"
     "KOU_JZ,KOU_JNS,KOU_A001,KOU_A010,KOU_A100,KOU_A111,KOU_A002,KOU_A003,KOU_AXXX,"
     "KOU_SEND"},
};

// Japanese names of the semantic features that the feature conversion names.
constexpr std::pair<const char*, const char*> kFeatJnames[] = {
    {"ACT", "動き"}, {"ANI", "動物"}, {"LIF", "生物"}, {"XART", "その他の人工物"},
    {"COL", "色"}, {"XREL", "その他の関係"}, {"INS", "道具"}, {"XCON", "その他の具体物"},
    {"GAS", "気体"}, {"HUM", "人間"}, {"XMEN", "その他の精神活動"},
    {"XAPR", "その他の抽象物"}, {"LOC", "場所"}, {"XNAT", "その他の自然物"},
    {"SUB", "物質"}, {"MET", "方法・手段"}, {"NTN", "国家"}, {"NUM", "数"},
    {"XACT", "その他の動き"}, {"ORG", "組織"}, {"DUR", "期間"}, {"INT", "知的生産物"},
    {"PLA", "植物"}, {"POI", "点"}, {"REL", "関係"}, {"XPHE", "その他の現象"},
    {"TIM", "時間"}, {"UNI", "単位"}, {"VEH", "乗り物"},
};

// Further names for existing values. The second text must be a code name, not another alias,
// because build looks it up among the code names alone: AX gets 27, the code of OO.
constexpr std::pair<const char*, const char*> kAliases[] = {
    {"AX", "OO"}, {"D2", "D1"}, {"DNOT", "REL_NEG"}, {"譲歩呼応", "R_CS"},
    {"UKEMI", "RARERU"}, {"E_PI", "E_I"}, {"NO_DEFINITE", "NODEF"},
    {"NO_INDEFINITE", "NOINDEF"}, {"MUST_DEFINITE", "DEF"}, {"INDEFINITE", "INDEF"},
    {"AT", "ATTR"}, {"PD", "PRED"},
};
// cdtab_aliasnum is also part of the space reserved for the strings in build, which must hold a
// name for each alias.
static_assert(std::size(kAliases) == cdtab_aliasnum);

// Kinds whose codes only mark the structure of stored records (or name a record's parts):
// both of their names are hidden outside wizard mode.
constexpr const char* kInternalKinds[] = {
    "JWORD", "JYOMI", "JIKEIGO", "KYOKI", "NINIKAKU", "CASENO", "EWORD", "EISINFLEX",
    "COMMENT", "PATTERN", "-YAKU", "-JKAKU", "-EKAKU", "EINFL", "JUNIT", "EUNIT",
    "PREPATTERN", "POSTPATTERN", "SRCFILE",
};

// Meant for the UTF-8 text of the lists, where each byte of a non-ASCII character is 0x80 or
// higher, so one such byte settles it. Without the cast the comparison would fail where char is
// signed.
bool isJapanese(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return (unsigned char)c >= 0x80; });
}

// Works in stages whose order matters. Names, alternate codes and kinds are first gathered in
// vectors indexed by code. Then the texts are stored and the values, kinds and aliases filled with
// pointers to them. The sorted index and the identification come last, because they read the
// finished values and aliases.
CodeTable build() {
    CodeTable t;
    std::vector<std::string> jn(cdtab_valnum), cn(cdtab_valnum);
    // Codes that no row mentions keep these defaults: no alternate code, and the empty kind 0.
    std::vector<int> alt(cdtab_valnum, kNoAlt), kindOf(cdtab_valnum, 0);
    // Code 0 lies in no kind's run and is the answer of byName for an unknown name, so it must not
    // stand for a real value.
    cn[0] = "NO_SPEC";
    for (int k = 1; k < cdtab_kindnum; ++k)
        for (int c = kKinds[k].first; c < kKinds[k].first + kKinds[k].count; ++c) kindOf[c] = k;
    auto kindIndex = [](std::string_view kw) {
        for (int k = 0; k < cdtab_kindnum; ++k)
            if (kw == kKinds[k].keyword) return k;
        // No element of kindOf is negative, so an unknown keyword matches no code when the hidden
        // kinds are tested below.
        return -1;
    };
    for (const auto& v : kValues) {
        cn[v.code] = v.name;
        jn[v.code] = wb::dicje::sjisOf(v.jname);
        alt[v.code] = v.alt;
    }
    for (const auto& l : kLists) {
        const int k = kindIndex(l.kind);
        int code = kKinds[k].first;
        std::string_view rest(l.names);
        while (!rest.empty()) {
            // For "MORE,NOINF", whose kind starts at 693, the first round stores MORE as 693 and
            // leaves "NOINF". The second finds no comma, so substr takes the whole rest as 694,
            // and the emptied rest ends the loop.
            const auto comma = rest.find(',');
            const std::string_view nm = rest.substr(0, comma);
            // A listed value gets one name only. The other stays empty and is marked hidden
            // further down.
            if (isJapanese(nm))
                jn[code] = wb::dicje::sjisOf(nm);
            else
                cn[code] = std::string(nm);
            ++code;
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
    }
    // Compares code names only and returns the lowest matching code, so it may be used only after
    // both loops above have filled cn. 0 means not found.
    auto byName = [&](std::string_view nm) {
        for (int c = 0; c < cdtab_valnum; ++c)
            if (cn[c] == nm) return c;
        return 0;
    };
    // The feature names must be spelled as in the FEAT list; for any other text byName gives 0 and
    // the Japanese name would go to code 0.
    for (const auto& [name, j] : kFeatJnames) jn[byName(name)] = wb::dicje::sjisOf(j);

    // Names are stored first, then pointed at (the storage no longer moves).
    t.strings.reserve(2 * cdtab_valnum + 2 * cdtab_kindnum + cdtab_aliasnum);
    // Callers keep the returned pointer. A short std::string usually holds its characters inside
    // the object, so a reallocation of the storage would leave such pointers dangling. The space
    // reserved above matches the calls below exactly: two for each value, two for each kind and
    // one for each alias. A new sort of stored name has to be added to that sum.
    auto keep = [&](std::string s) -> const char* {
        t.strings.push_back(std::move(s));
        return t.strings.back().c_str();
    };
    t.values.resize(cdtab_valnum);
    for (int c = 0; c < cdtab_valnum; ++c) {
        CdValue& v = t.values[c];
        // A missing name is stored as an empty text, not as null, so that strcmp, strlen and the
        // export can take each name without a test.
        v.jname = keep(jn[c]);
        v.name = keep(cn[c]);
        v.code = c;
        // Kept apart from alt, which is 0 both for a value without an alternate code and for one
        // whose alternate code is 0.
        v.hasAlt = alt[c] != kNoAlt ? 1 : 0;
        v.alt = alt[c] != kNoAlt ? alt[c] : 0;
        v.kind = kindOf[c];
        // Code 0 is hidden like the internal kinds, though its kind is not in that list.
        bool internal = c == 0;
        for (const char* kw : kInternalKinds)
            if (kindOf[c] == kindIndex(kw)) internal = true;
        // Empty names are hidden as well. Otherwise a lookup of "" outside wizard mode would
        // return the first value that lacks a name instead of failing.
        v.jnameHidden = (internal || jn[c].empty()) ? 1 : 0;
        v.nameHidden = (internal || cn[c].empty()) ? 1 : 0;
    }
    t.kinds.resize(cdtab_kindnum);
    for (int k = 0; k < cdtab_kindnum; ++k) {
        CdKind& kd = t.kinds[k];
        kd = CdKind{};
        kd.jname = keep(wb::dicje::sjisOf(kKinds[k].jname));
        kd.keyword = keep(kKinds[k].keyword);
        kd.index = k;
        kd.first = kKinds[k].first;
        kd.count = kKinds[k].count;
    }
    // The alias is converted like the Japanese names because one of them, 譲歩呼応, is Japanese. Its
    // target is resolved to a code here, so later lookups do not need the target's name.
    for (const auto& [name, target] : kAliases)
        t.aliases.push_back(CdAlias{keep(wb::dicje::sjisOf(name)), byName(target)});

    for (const CdValue& v : t.values) {
        // Counts the bytes of each text with its NUL, empty texts included. Code 4 adds 2 for "N"
        // and 5 for 名詞, which is four bytes in Shift-JIS, 7 in all. cd_export gives the total in
        // its first line.
        t.nameBytes += long(std::strlen(v.jname)) + 1 + long(std::strlen(v.name)) + 1;
        // A value can enter the index twice, as E for its code name and as J for its Japanese one.
        // Empty names are left out, so code 60 has only a J entry and code 62 only an E entry.
        // Hidden names do go in; whoever reads the index has to look at the value's flags.
        if (*v.name) t.index.push_back(CdIndexEntry{v.name, 'E', v.code});
        if (*v.jname) t.index.push_back(CdIndexEntry{v.jname, 'J', v.code});
    }
    // Kind names count towards the total but do not enter the index, which holds names of values
    // and aliases only.
    for (const CdKind& k : t.kinds)
        t.nameBytes += long(std::strlen(k.jname)) + 1 + long(std::strlen(k.keyword)) + 1;
    for (const CdAlias& a : t.aliases) {
        t.nameBytes += long(std::strlen(a.name)) + 1;
        t.index.push_back(CdIndexEntry{a.name, 'A', a.code});
    }
    // strcmp compares bytes as unsigned, so names that begin with a Shift-JIS lead byte come after
    // the ASCII ones. The stable sort keeps equal names in the order they were added: values by
    // code, then aliases. This also makes the sum below the same on each run.
    std::stable_sort(t.index.begin(), t.index.end(), [](const CdIndexEntry& a, const CdIndexEntry& b) {
        return std::strcmp(a.name, b.name) < 0;
    });
    // Identification: the index size and a 24-bit sum over the indexed names' bytes, each
    // weighted by its position in the index, so a renamed or reordered entry changes it.
    unsigned long sum = 0;
    // With "N" (78) as entry 0 and "S" (83) as entry 1 the sum goes from 78 to 78 * 31 + 83 + 1 =
    // 2502; in the opposite order it would end at 2652. Masking at each byte keeps the product
    // within 32 bits, so the result does not depend on the width of unsigned long.
    for (std::size_t i = 0; i < t.index.size(); ++i)
        for (const char* p = t.index[i].name; *p; ++p)
            sum = (sum * 31 + (unsigned char)*p + i) & 0xFFFFFF;
    // Large enough for the fixed text, the entry count and the sum, which has at most six
    // hexadecimal digits.
    char buf[64];
    std::snprintf(buf, sizeof buf, "$CodeSpec: N=%zu Sum=%lx $", t.index.size(), sum);
    t.rcsid = buf;
    return t;
}

}  // namespace

// The table is built by the first call, once even when several threads arrive together, and is not
// changed afterwards, so callers can read it without a lock. As a local static it can be used by
// the initializers of other files, whatever order they run in; the lists it is built from are
// constexpr and need no set-up at run time.
const CodeTable& codeTable() {
    static const CodeTable table = build();
    return table;
}

}  // namespace wb::dicje::detail
