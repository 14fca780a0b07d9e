// The generated system dictionary: it loads, common words translate, and a damaged file is
// refused or read safely.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "dicformat.h"
#include "invariants.h"
#include "wb/engine/transfer.h"

using namespace wb::engine;

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Polite translations of a table of cases with the generated system dictionary.
void expectPoliteWithSystemDictionary(const PoliteCase* begin, const PoliteCase* end) {
    std::string error;
    auto lex = loadSystemLexicon(WB_TRANSFER_SYSTEM_DIC, &error);
    ASSERT_TRUE(lex) << error;
    Transfer t({lex});
    expectPoliteTranslations(t, begin, end);
}

// A table of polite translations with the generated system dictionary that must hold a text,
// and, where one is named, must not hold another.
struct SaysCase {
    const char* english;
    const char* said;
    const char* notSaid = nullptr;
};

void expectSaysWithSystemDictionary(const SaysCase* begin, const SaysCase* end) {
    std::string error;
    auto lex = loadSystemLexicon(WB_TRANSFER_SYSTEM_DIC, &error);
    ASSERT_TRUE(lex) << error;
    Transfer t({lex});
    TransferOptions polite;
    polite.polite = true;
    for (const SaysCase* c = begin; c != end; ++c) {
        const std::string out = t.translate(c->english, polite).output();
        EXPECT_NE(out.find(c->said), std::string::npos) << c->english << " -> " << out;
        if (c->notSaid) {
            EXPECT_EQ(out.find(c->notSaid), std::string::npos) << c->english << " -> " << out;
        }
    }
}

std::string writeTemp(const std::string& name, const std::string& bytes) {
    auto path = (std::filesystem::temp_directory_path() /
                 ("wb-transfer-" + std::to_string(::getpid()) + "-" + name))
                    .string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

}  // namespace

TEST(SystemDictionary, LoadsAndTranslatesCommonWords) {
    std::string error;
    auto lex = loadSystemLexicon(WB_TRANSFER_SYSTEM_DIC, &error);
    ASSERT_TRUE(lex) << error;
    EXPECT_EQ(lex->dictId(), kDictSystem);
    for (const char* word : {"book", "read", "go", "the", "water", "good", "house"})
        EXPECT_FALSE(lex->lookup(word).empty()) << word;
    EXPECT_EQ(lex->baseForms("went"), std::vector<std::string>{"go"});
    EXPECT_TRUE(lex->lookup("qqqzzz").empty());

    Transfer t({lex});
    const char* sentences[] = {
        "I read a book.",
        "She did not go to school yesterday.",
        "The program is distributed in the hope that it will be useful.",
        "Can you open the door?",
        "There are three houses near the river.",
    };
    TransferOptions polite;
    polite.polite = true;
    for (const char* s : sentences) {
        auto plain = t.translate(s, {});
        EXPECT_FALSE(plain.output().empty()) << s;
        EXPECT_EQ(plain.output(), t.translate(s, {}).output()) << s;
        EXPECT_NE(plain.output(), t.translate(s, polite).output()) << s;
        // Japanese text came out, not the English kept as it is.
        EXPECT_NE(plain.output().find("\xE3"), std::string::npos) << s;
    }
    EXPECT_EQ(t.translate("I read a book.", {}).output(), "私は本を読む。");
}

// Two lines for one word and class in a lexicon file are silently merged by the generator, so
// an edit to one of them is overruled by the other (and a "-" beside a translation becomes a
// candidate of its own): each word and class is written once.
TEST(SystemDictionary, EachLexiconFileWritesAWordAndClassOnce) {
    for (const char* name :
         {"core-lexicon.tsv", "terms-computing-business.tsv", "terms-legal-documentation.tsv"}) {
        std::istringstream in(readAll(std::string(WB_TRANSFER_TEST_DIR "/../data/") + name));
        ASSERT_FALSE(in.str().empty()) << name;
        std::map<std::string, int> firstLine;
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            if (line.empty() || line[0] == '#') continue;
            auto tab = line.find('\t');
            auto tab2 = line.find('\t', tab + 1);
            if (tab == std::string::npos || tab2 == std::string::npos) continue;
            std::string key = line.substr(0, tab2);
            if (line.compare(tab + 1, tab2 - tab - 1, "=") == 0) continue;  // inflected forms
            for (size_t i = 0; i < tab; ++i)  // headwords are matched whatever their case
                if (key[i] >= 'A' && key[i] <= 'Z') key[i] = char(key[i] - 'A' + 'a');
            auto [it, fresh] = firstLine.emplace(key, n);
            EXPECT_TRUE(fresh) << name << ":" << n << " repeats line " << it->second << ": " << key;
        }
    }
}

TEST(SystemDictionary, RefusesDamagedFiles) {
    namespace fmt = dicformat;
    std::string good = readAll(WB_TRANSFER_SYSTEM_DIC);
    ASSERT_GT(good.size(), fmt::kHeaderSize);
    auto withU32 = [&](uint32_t offset, uint32_t value) {
        std::string s = good;
        fmt::writeU32(reinterpret_cast<unsigned char*>(s.data()) + offset, value);
        return s;
    };
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"short", good.substr(0, 20)},
        {"magic", "XXXXXXXX" + good.substr(8)},
        {"version", withU32(fmt::kOffVersion, 99)},
        {"entries beyond end", withU32(fmt::kOffEntryCount, 0x7FFFFFFF)},
        {"strings beyond end", withU32(fmt::kOffStringsSize, 0xFFFFFFF0)},
        {"truncated", good.substr(0, good.size() / 2)},
    };
    for (const auto& c : cases) {
        std::string path = writeTemp(c.name, c.bytes);
        std::string error;
        EXPECT_FALSE(loadSystemLexicon(path, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        std::remove(path.c_str());
    }
    std::string error;
    EXPECT_FALSE(loadSystemLexicon("/nonexistent/ej.dic", &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST(SystemDictionary, RecordsPointingOutsideTheirAreaAreSkipped) {
    namespace fmt = dicformat;
    std::string bytes = readAll(WB_TRANSFER_SYSTEM_DIC);
    auto* p = reinterpret_cast<unsigned char*>(bytes.data());
    uint32_t count = fmt::readU32(p + fmt::kOffEntryCount);
    uint32_t entries = fmt::readU32(p + fmt::kOffEntries);
    // Every other record gets a headword or translation offset far outside the strings.
    for (uint32_t i = 0; i < count; i += 2) {
        unsigned char* rec = p + entries + i * fmt::kEntrySize;
        fmt::writeU32(i % 4 ? rec + 8 : rec, 0xFFFFFF00u);
    }
    std::string path = writeTemp("bad-records", bytes);
    std::string error;
    auto lex = loadSystemLexicon(path, &error);
    ASSERT_TRUE(lex) << error;
    Transfer t({lex});
    for (const char* w : {"a", "book", "zebra", "the", "read", "went"}) lex->lookup(w);
    EXPECT_FALSE(t.translate("The quick brown fox jumps over the lazy dog.", {}).output().empty());
    std::remove(path.c_str());
}

// Every headword is found, and each of its beginnings is a prefix, whatever its first bytes
// (one letter, two, a space or a byte above ASCII second); keys in no record find nothing.
TEST(SystemDictionary, EveryHeadwordIsFoundWhateverItsFirstBytes) {
    namespace fmt = dicformat;
    const std::string bytes = readAll(WB_TRANSFER_SYSTEM_DIC);
    ASSERT_GT(bytes.size(), fmt::kHeaderSize);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const uint32_t count = fmt::readU32(p + fmt::kOffEntryCount);
    const uint32_t entries = fmt::readU32(p + fmt::kOffEntries);
    const uint32_t strings = fmt::readU32(p + fmt::kOffStrings);
    std::string error;
    auto lex = loadSystemLexicon(WB_TRANSFER_SYSTEM_DIC, &error);
    ASSERT_TRUE(lex) << error;
    size_t checked = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const unsigned char* rec = p + entries + i * fmt::kEntrySize;
        const std::string key(bytes.data() + strings + fmt::readU32(rec), rec[4]);
        if (fmt::readU16(rec + 6) == 0) continue;  // (no translation: never given back)
        ++checked;
        EXPECT_FALSE(lex->lookup(key).empty()) << key;
        for (size_t n = 1; n <= key.size() && n <= 3; ++n)
            EXPECT_TRUE(lex->hasPrefix(key.substr(0, n))) << key.substr(0, n);
    }
    EXPECT_GT(checked, 1000u);
    for (const std::string& key : {std::string(), std::string("\xff"), std::string("a\x01"),
                                  std::string("zzzzzz"), std::string(" a"), std::string("\x01")})
        EXPECT_TRUE(lex->lookup(key).empty()) << key;
    EXPECT_FALSE(lex->hasPrefix("\xff\xff"));
    EXPECT_TRUE(lex->hasPrefix(""));
}

TEST(SystemDictionary, RealProseKeepsTheResultConsistent) {
    // A licence text every Debian system has, cut at full stops.
    std::string text = readAll("/usr/share/common-licenses/GPL-3");
    if (text.empty()) GTEST_SKIP() << "no licence text on this machine";
    std::string error;
    auto lex = loadSystemLexicon(WB_TRANSFER_SYSTEM_DIC, &error);
    ASSERT_TRUE(lex) << error;
    Transfer t({lex});
    size_t start = 0, count = 0;
    while (start < text.size() && count < 400) {
        size_t end = text.find(". ", start);
        if (end == std::string::npos) end = text.size();
        std::string sentence = text.substr(start, end + 1 - start);
        for (auto& c : sentence)
            if (c == '\n') c = ' ';
        start = end + 2;
        ++count;
        auto r = t.translate(sentence, {});
        expectConsistent(sentence, r);
        EXPECT_EQ(r.output(), t.translate(sentence, {}).output());
    }
    EXPECT_GT(count, 50u);
}

// Nothing outside the sentence or the output said so far is read (an address sanitizer build
// catches it): the sentence's first word said after a clause said before it ("when connecting
// ... is possible"), and an adverb of an instruction, whose subject took no particle.
TEST(SystemDictionary, TheFirstWordSaidLateReadsNothingBeforeTheSentence) {
    std::string error;
    auto lex = loadSystemLexicon(WB_TRANSFER_SYSTEM_DIC, &error);
    ASSERT_TRUE(lex) << error;
    Transfer t({lex});
    for (const std::string sentence :
         {"Xdm uses this feature to recognize when connecting to the server is possible.",
          "Back up your data regularly."}) {
        auto r = t.translate(sentence, {});
        expectConsistent(sentence, r);
        EXPECT_FALSE(r.output().empty()) << sentence;
    }
}

// General words of READMEs, manual pages and release notes in the sense these texts use, as
// the system dictionary gives them; and classes the dictionary data holds that these texts
// never mean ("previously" as a noun, "set" as an adjective after be).
TEST(SystemDictionary, WordsOfManualsAndReleaseNotes) {
    const PoliteCase cases[] = {
        {"Any version ever published by the foundation may be used.",
         "財団によってこれまでに公開されたバージョンは使うことができます。"},
        // (a clause restated after i.e. is a sentence of its own, opening on つまり)
        {"The command shows the size, i.e., it prints the number of bytes.",
         "コマンドはサイズを表示します。つまり、バイト数を出力します。"},
        // (only or just before a participle and its phrase limits it; so between be and it)
        {"Modules only used for building of Python modules are split into separate packages.",
         "Pythonモジュールのビルドにのみ使われるモジュールは、別のパッケージに分割されています。"},
        {"The file is just used for testing.", "ファイルはテストにのみ使われます。"},
        // (two states made, said with にする and joined by or, share it: 有効または無効に
        // する; a verb of another kind keeps each its own ending)
        {"You can enable or disable the feature.", "機能を有効または無効にできます。"},
        {"The program enables or opens the file.", "プログラムはファイルを有効にし、または開きます。"},
        {"Files not yet copied are skipped.", "まだコピーされていないファイルはスキップされます。"},
        // (before an adjective and its noun after an article, a participle describes it too)
        {"The program prints the requested new file.", "プログラムは要求された新しいファイルを出力します。"},
        // (so after those, the things it says, and between commas after a noun)
        {"Use those specified on the command line.",
         "コマンドラインで指定されたものを使用してください。"},
        {"Copy the files, sorted by name, to the directory.",
         "名前で並べ替えられたファイルをディレクトリにコピーしてください。"},
        // (how a thing was made follows its participle)
        {"The requirement does not apply to any document created using the fonts.",
         "要件は、フォントを使って作成された文書には適用されません。"},
        {"The file was previously deleted.", "ファイルは以前に削除されました。"},
        {"The flag is set.", "フラグは設定されます。"},
        {"The set of files is empty.", "ファイルの集合は空です。"},
        {"From time to time, new versions are released.",
         "時々、新しいバージョンはリリースされます。"},
        {"The file must be edited manually.", "ファイルは手動で編集しなければなりません。"},
        // Set phrases: a purpose of a set phrase is said first; the suites of a distribution
        // keep their names.
        {"Keep the file for future reference.", "今後の参照のために、ファイルを保持してください。"},
        // (what an owner prefers: ユーザーが好む; a noted "not all": …わけではないことに)
        {"The program uses the user's preferred language.",
         "プログラムはユーザーが好む言語を使用します。"},
        {"Note that not all files are copied.",
         "すべてのファイルがコピーされるわけではないことに注意してください。"},
        {"The program cannot detect every error.",
         "プログラムはすべてのエラーを検出できるわけではありません。"},
        // (than or from any other: every other one, 他のどの…よりも, とも)
        {"It is faster than any other library.", "それは他のどのライブラリよりも速いです。"},
        // (an adverb opening a participle and its noun stays with them: 新しく作成した; "well
        // known" is what is known well)
        {"Newly created files are removed.", "新しく作成されたファイルは削除されます。"},
        {"This is a well known problem.", "これはよく知られた問題です。"},
        // (more before an adjective grades it, より; "just" before a verb is merely, 単に)
        {"The tool just prints the names of the files.", "ツールはファイルの名前を単に出力します。"},
        {"The new format is more reliable.", "新しい形式はより信頼できます。"},
        // (the string a format is written in is 書式文字列)
        {"The format string controls the output.", "書式文字列は出力を制御します。"},
        {"It starts an interactive shell.", "対話型シェルを起動します。"},
        // (lines and fields joined together are 結合する with を; a group joined, に参加する)
        {"The tool joins the lines of two files.", "ツールは2つのファイルの行を結合します。"},
        {"Some lines cannot be joined.", "一部の行は結合できません。"},
        {"Users join the group.", "ユーザーはグループに参加します。"},
        // (virtual environments, machines and memory are compounds of 仮想)
        {"Install it into the virtual environment.", "仮想環境にそれをインストールしてください。"},
        // (a program acting on itself: 自分自身; the thing itself after its noun: 自体)
        {"The program terminates itself.", "プログラムは自分自身を終了します。"},
        {"The program itself is small.", "プログラム自体は小さいです。"},
        // (a space between things is a blank, 空白; enough space is room, 領域)
        {"The space between the option and the argument may be omitted.",
         "オプションと引数の間の空白は省略することができます。"},
        {"The disk does not have enough space.", "ディスクには十分な領域がありません。"},
        {"Such priorities can only be set in the preferences file.",
         "そのような優先度は優先設定ファイルでのみ設定できます。"},
        {"The APT preferences override the default priorities.",
         "APT優先設定はデフォルトの優先度を上書きします。"},
        // (what triggers a script starts it, 起動する)
        {"The postinst call may trigger the install scripts.",
         "postinstの呼び出しはインストールスクリプトを起動することがあります。"},
        // (a simple system is plain in make-up, 単純な; a simple way easy, 簡単な)
        {"D-Bus is a simple system for interprocess communication.",
         "D-Busはプロセス間通信のための単純なシステムです。"},
        {"The programmer does not need to follow changes in the ISO standard.",
         "プログラマーは、ISO規格の変更を追う必要はありません。"},
        {"The word has a different meaning in the context of licences.",
         "単語には、ライセンスの文脈では別の意味があります。"},
        // (a program's own distribution is the files it ships as, 配布物; a system's is a
        // distribution of packages)
        {"The flex distribution contains the following files.",
         "flex配布物には次のファイルが含まれています。"},
        {"You can install it from the unstable distribution.",
         "unstableディストリビューションからそれをインストールできます。"},
        // (what one can include is put in, 含める; what a thing is known to contain it holds)
        {"The list can contain up to ten names.", "一覧は最大10個の名前を含めることができます。"},
        {"The file is known to contain errors.", "ファイルはエラーを含むことが知られています。"},
        {"The vulnerability is not known to the public.", "脆弱性は一般に知られていません。"},
        // (what is called by a program with no name after it is invoked, 呼び出される; "the
        // previous example" is the one just before, 前の)
        {"The script is called by the installer when a package is removed.",
         "スクリプトは、パッケージが削除されたときにインストーラーで呼び出されます。"},
        {"See the previous example for the syntax.", "構文については前の例を参照してください。"},
        // (an entry of an archive is a record of it, エントリー; a list's is an item, 項目)
        {"This mode deletes entries from the archive.", "このモードはアーカイブからエントリーを削除します。"},
        {"Each entry in the list has a name.", "一覧の各項目には名前があります。"},
        // (what a rule determines is decided, 決定する; often is 多くの場合)
        {"The priority determines which version is installed.",
         "優先度はどのバージョンがインストールされているかを決定します。"},
        {"Files in the spool are often owned by root.", "スプールのファイルは多くの場合rootが所有しています。"},
        // (the recommended setup is the usual choice, 推奨される; what is replaced is put in
        // another's place, 置き換える)
        {"The recommended setup is to use a separate partition.",
         "推奨される設定は別のパーティションを使うことです。"},
        // (what a package manager can install is 利用可能な)
        {"The command shows the available versions of the package.",
         "コマンドはパッケージの利用可能なバージョンを表示します。"},
        {"The value is printed as a question mark.", "値は疑問符として表示されます。"},
        // (a parameter, a path or a descriptor a program takes it receives, 受け取る)
        {"The hook takes a single parameter.", "フックは1つのパラメーターを受け取ります。"},
        // (the source file of a copy is the file it starts from, 元のファイル)
        {"Copy only when the source file is newer than the destination file.",
         "元のファイルが宛先ファイルより新しい場合にのみ、コピーします。"},
        // (a process's children are 子プロセス; a successful call is a function's, 呼び出し;
        // an order a noun names is 順序)
        {"Children will have a distinct set of PID mappings from their parent.",
         "子プロセスには、その親からのPIDマッピングの異なる集合があります。"},
        {"After a successful call, later reads return zeroes.",
         "成功した呼び出しの後に、以降の読み込みは0を返します。"},
        {"Device names depend on the hardware detection order.",
         "デバイス名はハードウェア検出の順序に依存します。"},
        // (the value a thing starts with is its initial one, 初期の)
        {"The file keeps its initial permissions.", "ファイルは初期の権限を保持します。"},
        // (a capability a thread holds or a uid changes is the kernel's, ケーパビリティ, a
        // library's a feature; a task with threads is the kernel's, タスク, one a process
        // runs from a pipe work to be done)
        {"Only a thread with the CAP_SYS_NICE capability can do this.",
         "CAP_SYS_NICEケーパビリティを持つスレッドだけがこれを行うことができます。"},
        {"Setting a uid does not change capabilities.",
         "UIDを設定しても、ケーパビリティは変わりません。"},
        {"The library has the capability to read compressed files.",
         "ライブラリには、圧縮ファイルを読み込むための機能があります。"},
        {"Each process is represented by one or more tasks, depending on thread usage.",
         "各プロセスは、スレッドの使い方によっては1つ以上のタスクで表されます。"},
        {"Whenever any of the processes needs to run a new task, it reads a byte from the shared pipe.",
         "プロセスのいずれかが新しい作業を実行する必要があるたびに、共有されたパイプからバイトを読みます。"},
        // (the usage of memory or swap is how much is taken, 使用量; a command's how to use it)
        {"The memory and swap usage is shown.", "メモリとスワップ使用量は表示されます。"},
        {"Print the usage of the command.", "コマンドの使い方を表示します。"},
        // (the initial letters of a word are at its head, 先頭の; an initial host the first)
        {"The long option can be abbreviated to its initial letters.",
         "長いオプションは先頭の文字に省略できます。"},
        {"The initial host receives the credentials.", "最初のホストは資格情報を受け取ります。"},
        // (a portable program is one with portability, 移植性のある)
        {"This is a portable program.", "これは移植性のあるプログラムです。"},
        // ("at the time" closing the phrase: back then, 当時)
        {"This was not documented at the time.", "これは当時文書化されませんでした。"},
        // ("as early as possible": できるだけ早く)
        {"Please report bugs as early as possible.", "バグをできるだけ早く報告してください。"},
        // ("in order" closing the phrase: one after another, 順番に)
        {"The commands in the queue are executed in order.", "キューのコマンドは順番に実行されます。"},
        // (what a thing is matched against it is collated with, と照合する)
        {"The pattern is matched against the file name.", "パターンはファイル名と照合されます。"},
        // (a program's printing is its output, 出力)
        {"The new version fixes stack trace printing in the library.",
         "新しいバージョンはライブラリでスタックトレース出力を修正します。"},
        // (what works as it should is a thing that runs, 動作する; a person works, 働く)
        {"Check that the file works correctly.", "ファイルが正しく動作することを確認してください。"},
        // (only before an adverb of the case: 必要な場合にのみ)
        {"Use this option only where necessary.", "このオプションを必要な場合にのみ使ってください。"},
        // (so is the place of a denied adjective or a denied passive, not a duty's なりません)
        {"This feature is not available on Windows.", "この機能はWindowsでは利用できません。"},
        // (denied, what the verb reaches is set against the rest: ファイルには適用されません)
        {"The rule does not apply to the files.", "規則はファイルには適用されません。"},
        {"The license shall not apply to the fonts.", "ライセンスはフォントには適用されないものとします。"},
        // (things required for an act, with nothing named before them: それらは…するには)
        {"They are not required for building the program.",
         "それらはプログラムをビルドするには必要ありません。"},
        // (an option a thing goes with: と一緒に)
        {"This option may be specified together with option -e.",
         "このオプションは-eオプションと一緒に指定することができます。"},
        // (how things usually stand, right after the topic: メッセージは通常、)
        {"The messages are normally reported to standard error.",
         "メッセージは通常、標準エラーに報告されます。"},
        // (an action is taken as it is done: 行う)
        {"Take the necessary actions.", "必要な操作を行ってください。"},
        // (such before a noun named already points back to it: その規定)
        {"If any provision is invalid, such provision shall be reformed.",
         "いずれかの規定が無効な場合、その規定は修正されるものとします。"},
        // (a selection after the noun it chooses is the choosing, フォント選択; alone it is the
        // text selected, 選択範囲)
        {"Font selection is stable.", "フォントの選択は安定しています。"},
        {"Delete the selection.", "選択範囲を削除してください。"},
        // (a tip given is a hint, ヒント)
        {"Here are some tips for using the program.", "以下にプログラムを使用するためのいくつかのヒントを示します。"},
        // (a likeness before its noun: 似た)
        {"Run ldconfig or a similar utility.", "ldconfigまたは似たユーティリティを実行してください。"},
        // (a call to a name of code is the program's, 呼び出し)
        {"Each call to malloc returns a value.", "mallocへの各呼び出しは値を返します。"},
        {"Install it from the testing or unstable distribution.",
         "testingまたはunstableディストリビューションからそれをインストールしてください。"},
        // (a denied degree takes は: 正確には)
        {"The limit is not precisely defined.", "制限は正確には定義されていません。"},
        {"Use the short form rather than the long one.",
         "長いものではなく短い形式を使ってください。"},
        // (Being told whether something holds is being informed of it; "also" goes with
        // the question, and after "in which case" with the case.)
        {"You are also told whether the file is missing.",
         "ファイルが欠けているかどうかも知らされます。"},
        {"The file may be missing, in which case you should also restart the program.",
         "ファイルは欠けていることがあり、その場合も、プログラムを再起動するべきです。"},
        // ("When in doubt whether" a clause: not knowing whether it holds, said first.)
        {"If in doubt whether the file is needed, keep it.",
         "ファイルが必要かどうかわからない場合は、それを保持してください。"},
        // (An instruction's "and, if possible," brings the next one under its condition.)
        {"Check the list and, if possible, try a current snapshot.",
         "一覧を確認して、可能であれば、現在のスナップショットを試してください。"},
        // (", both" an adverb of how "and" a phrase: each said with も.)
        {"The file can be edited, both manually and with the tool.",
         "ファイルは、手動でも、ツールでも編集できます。"},
        // (An adverb of several words between commas before the object goes with the verb.)
        {"The program reads, by default, the whole file.",
         "プログラムはデフォルトではファイル全体を読み込みます。"},
        // (An adverb of how and a phrase after the clause's comma go before its verb.)
        {"The files are copied to the disk, always in the same order.",
         "ファイルは、ディスクに同じ順序に常にコピーされます。"},
        // (A phrase singled out after it, "especially" or "mainly", keeps its adverb before it.)
        {"The files are copied to the disk, especially during the installation.",
         "ファイルは、ディスクに特にインストール中にコピーされます。"},
        {"The option is useful, mainly for large files.",
         "オプションは主に大きなファイルに役に立ちます。"},
        // (What comes in addition to the object two verbs share is said before it.)
        {"This will configure and build all the libraries as well as GDB.",
         "これはGDBに加えてすべてのライブラリを設定し、ビルドします。"},
        {"The program supports several formats, such as PNG and JPEG.",
         "プログラムは、PNGやJPEGなどのいくつかの形式をサポートしています。"},
        // "etc." closes a list as など; "Still," opening a sentence concedes.
        {"Colors, fonts, icons, etc. can be changed.", "色、フォント、アイコンなどは変更できます。"},
        {"It reads files, directories, etc.", "ファイル、ディレクトリなどを読み込みます。"},
        {"Still, the program works.", "それでも、プログラムは動作します。"},
        {"The program still works.", "プログラムはまだ動作します。"},
        // An infinitive's verb is said of the clause's subject: a library works (動作する).
        {"The library is designed to work on Linux.",
         "ライブラリはLinuxで動作するように設計されています。"},
        {"The users want to work at home.", "ユーザーは家で働きたいと考えています。"},
        // (so is the writers' wish stated to the reader)
        {"We want to protect the users.", "ユーザーを守りたいと考えています。"},
        // (so does a licence's we)
        {"We want to make it clear that there is no warranty for this free software.",
         "私たちは、このフリーソフトウェアには保証はないことをはっきりさせたいと考えています。"},
        // "be supposed to": what is arranged (ことになっている).
        {"You are supposed to read the manual.", "マニュアルを読むことになっています。"},
        {"The file is supposed to be readable.",
         "ファイルは読み取り可能であることになっています。"},
        {"You may obtain a copy of the license.", "ライセンスのコピーを入手することができます。"},
        {"The library is supplied by the system.", "ライブラリはシステムによって提供されています。"},
        {"The parser generates a table.", "パーサーは表を生成します。"},
        {"The program recognizes the format.", "プログラムは形式を認識します。"},
        {"The argument can be omitted.", "引数は省略できます。"},
        {"The file is parsed before the command line.",
         "ファイルはコマンドラインの前に解析されます。"},
        {"The program determines the size of the file.",
         "プログラムはファイルのサイズを判定します。"},
        // add and remove: 追加する and 削除する, but a cable or a cover is taken off.
        {"Add the files to the project.", "ファイルをプロジェクトに追加してください。"},
        {"Remove the option from the list.", "一覧からオプションを削除してください。"},
        {"Remove the old cable.", "古いケーブルを取り外してください。"},
        // turn off: a feature is switched off (オフにする), a machine is powered down.
        {"Turn off the feature.", "機能をオフにしてください。"},
        {"Turn off the computer.", "コンピューターの電源を切ってください。"},
        {"The utility reads the file.", "ユーティリティはファイルを読み込みます。"},
        {"Cross compilation is supported.", "クロスコンパイルはサポートされています。"},
        {"Tail recursion is handled.", "末尾再帰は処理されます。"},
        {"The escape sequence is ignored.", "エスケープシーケンスは無視されます。"},
        {"The location of the file is shown.", "ファイルの場所は表示されます。"},
        {"Normal output is written to the screen.", "通常の出力は画面に書き込まれます。"},
        {"Subsequent commands use the new value.", "以降のコマンドは新しい値を使います。"},
        {"The last option is effective.", "最後のオプションは有効です。"},
        {"A detailed description is available.", "詳細な説明が利用できます。"},
        {"The files are listed in reverse order.", "ファイルは逆順に一覧表示されます。"},
        // omission: 省略 in a manual, 不作為 (what was left undone) in a licence.
        {"The omission is intentional.", "省略は意図的です。"},
        // What a manual says is used: 使われる (a licence keeps 使用される); the means it
        // uses: 使って.
        {"The option is used by the program.", "オプションはプログラムによって使われます。"},
        {"The file is copied using the program.", "ファイルはプログラムを使ってコピーされます。"},
        // What a thing is affected by: its 影響を受ける.
        {"Existing users were not affected by this bug.",
         "既存のユーザーはこのバグの影響を受けませんでした。"},
        // What a thing is kept or used for testing: テストの目的で.
        {"The file is kept for debugging purposes.", "ファイルはデバッグの目的で保持されます。"},
        // order: 順序 after "in" or with "of", 注文 otherwise.
        // (and the noun a passive participle describes is what the verb takes: given: 指定)
        {"The files are processed in the order given.", "ファイルは指定された順序で処理されます。"},
        {"Use the option given in this document.",
         "この文書で指定されたオプションを使ってください。"},
        {"Thank you for your order.", "注文をありがとうございます。"},
        {"No update is available.", "更新は利用できません。"},
        {"Most of the documentation is available as info pages.",
         "説明書のほとんどはinfoページとして利用できます。"},
        {"The program has several extensions.", "プログラムにはいくつかの拡張があります。"},
        // A preposition said by a verb after be is that verb's state (慣れている).
        {"You are familiar with the shell.", "シェルに慣れています。"},
        {"The work is based on the program.", "仕事はプログラムに基づいています。"},
        {"This change may lead to errors.", "この変更はエラーにつながることがあります。"},
        // do with an object: 行う (homework is done, する).
        {"The way of doing this is explained in the manual.",
         "これを行う方法はマニュアルで説明されています。"},
        {"Did you do your homework?", "あなたは宿題をしましたか。"},
        {"The program runs on a couple of machines.", "プログラムはいくつかのマシンで実行されます。"},
        {"The file is edited interactively.", "ファイルは対話的に編集されます。"},
        {"Shell commands are prohibited.", "シェルコマンドは禁止されます。"},
        {"The bc program reads the file.", "bcプログラムはファイルを読み込みます。"},
        {"The file is copied to the local directory.",
         "ファイルはローカルディレクトリにコピーされます。"},
        {"The program uses fixed parameters.", "プログラムは固定されたパラメーターを使います。"},
        {"Only the final line is displayed.", "最後の行だけが表示されます。"},
        {"The program accepts multiple files.", "プログラムは複数のファイルを受け付けます。"},
        {"The archive is created with tar.", "アーカイブはtarで作成されます。"},
        // permission: 許可 in a licence, 権限 of a file or a directory.
        {"Any other use of the software requires the prior written permission of the copyright "
         "holder.",
         "ソフトウェアの他の使用は、著作権者の事前の書面による許可が必要です。"},
        {"You do not have permission to write to this directory.",
         "このディレクトリに書き込む権限がありません。"},
        {"Commercial use is not permitted.", "商用利用は許可されていません。"},
        {"Files are excluded from the archive.", "ファイルはアーカイブから除外されます。"},
        {"If the option is present, the file is ignored.",
         "オプションが存在する場合は、ファイルは無視されます。"},
        {"Use a regular file.", "通常ファイルを使用してください。"},
        {"The combination of the options is invalid.", "オプションの組み合わせは無効です。"},
        {"This facility is not available.", "この機能は利用できません。"},
        {"Use a single quote.", "単一引用符を使用してください。"},
        // A verb the dictionary glosses by its noun alone takes する (開発する); perform: 行う.
        {"The program performs the task.", "プログラムは作業を行います。"},
        {"This software was developed by the team.",
         "このソフトウェアはチームによって開発されました。"},
        {"The results are guaranteed.", "結果は保証されます。"},
        {"The license is void.", "ライセンスは無効です。"},
        {"Remote hosts are not supported.", "リモートホストはサポートされていません。"},
        {"The rest of the file is ignored.", "ファイルの残りは無視されます。"},
        {"An exception is thrown.", "例外がスローされます。"},
        {"The programmer writes the code.", "プログラマーはコードを書きます。"},
        {"Leading blanks are removed.", "先頭の空白は削除されます。"},
        {"Refer to the manual.", "マニュアルを参照してください。"},
        {"The reason is unknown.", "理由は不明です。"},
        // transfer: 転送 of data, 譲渡 of a licence.
        {"The transfer of the license is permitted.", "ライセンスの譲渡は許可されています。"},
        {"You may transfer the file.", "ファイルを転送することができます。"},
        {"These restrictions are listed in the HTML file.",
         "これらの制限はHTMLファイルに記載されます。"},
        {"The packages listed in the Depends field are installed first.",
         "Dependsフィールドに列挙されたパッケージは最初にインストールされます。"},
        // Set phrases of documentation.
        {"The tool reads files as well as directories.",
         "ツールはディレクトリに加えてファイルを読み込みます。"},
        {"The manual as well as the source code can be found in the directory.",
         "マニュアルとソースコードは、ディレクトリにあります。"},
        {"The program exits as soon as the file is saved.",
         "ファイルが保存されるとすぐに、プログラムは終了します。"},
        {"The program runs whether or not the file exists.",
         "ファイルが存在するかどうかにかかわらず、プログラムは実行されます。"},
        {"In other words, the file is ignored.", "言い換えれば、ファイルは無視されます。"},
        {"Update the file if needed.", "ファイルを必要に応じて更新してください。"},
        {"If so, the file is ignored.", "その場合は、ファイルは無視されます。"},
        {"Unless otherwise noted, the file is ignored.",
         "特に記載のない限り、ファイルは無視されます。"},
        {"On the other hand, the option is slow.", "一方、オプションは遅いです。"},
        {"The file is read prior to the installation.",
         "ファイルはインストールの前に読み込まれます。"},
        {"The syntax is as follows.", "構文は次のとおりです。"},
        {"The feature is turned on by default.", "機能はデフォルトでは有効になります。"},
        {"Turn on the computer.", "コンピューターの電源を入れてください。"},
        // Words of manual pages in their computing sense.
        {"The conversion of the file failed.", "ファイルの変換は失敗しました。"},
        {"The program warns about insecure permissions.",
         "プログラムは安全でない権限について警告します。"},
        {"Each thread has its own stack.", "各スレッドには独自のスタックがあります。"},
        {"The protocol is not supported.", "プロトコルはサポートされていません。"},
        {"A fatal error occurred.", "致命的なエラーが発生しました。"},
        {"The value is an arbitrary string.", "値は任意の文字列です。"},
        {"The process was killed.", "プロセスは強制終了されました。"},
        {"The URL is invalid.", "URLは無効です。"},
        {"Use an external program.", "外部のプログラムを使用してください。"},
        {"The agent of the licensor is liable.", "ライセンサーの代理人は責任を負います。"},
        {"The developer fixed the crash.", "開発者はクラッシュを修正しました。"},
        // What a release brings is done in it (では), its last step ている; a fix opening a
        // note is reported made, a fix the reader makes is still asked.
        {"This release fixes a regression.", "このリリースでは、リグレッションを修正しています。"},
        {"This release fixes a regression and improves the performance.",
         "このリリースでは、リグレッションを修正し、性能を向上させています。"},
        {"Fix the problem and try again.", "問題を修正して、もう一度試してください。"},
        {"Run sudo to install the package.",
         "パッケージをインストールするには、sudoを実行してください。"},
        {"The platform is not supported.", "プラットフォームはサポートされていません。"},
        {"The development of the program continues.", "プログラムの開発は続行します。"},
        {"The situation is unclear.", "状況は不明です。"},
        {"The program was rewritten from scratch.", "プログラムは一から書き直されました。"},
        {"Use a stable release.", "安定版を使用してください。"},
        {"The generation of the index is slow.", "インデックスの生成は遅いです。"},
        // A translation that is a passive already (apply to: 適用される) is not made passive
        // again, and takes what it applies to with に.
        {"The change is applied to each file.", "変更は各ファイルに適用されます。"},
        {"The rule applies to each file.", "規則は各ファイルに適用されます。"},
        {"The program calculates the size of the file.",
         "プログラムはファイルのサイズを計算します。"},
        {"The option distinguishes the two cases.", "オプションは2つの場合を区別します。"},
        {"Unpack the archive.", "アーカイブを展開してください。"},
        {"The impact of the change is small.", "変更の影響は小さいです。"},
        {"Evaluate the expression.", "式を評価してください。"},
        // A command's name before its verb stays a name (the dictionary's noun is no reason
        // to read it as a verb).
        {"When authentication is used, curl only sends its credentials to the initial host.",
         "認証が使われると、curlは最初のホストにのみ資格情報を送ります。"},
        // Opening the sentence, what is given, specified or left out, how the program is
        // used or run, or a state denied, is the case the rest holds for (場合は); what
        // follows from a use keeps と above.
        {"When pathspec is given on the command line, commit the files.",
         "pathspecがコマンドラインで指定された場合は、ファイルをコミットします。"},
        {"When the input is not a regular file, the output has no timestamp.",
         "入力が通常ファイルでない場合は、出力にはタイムスタンプがありません。"},
        // Before what can, must or should be done then, or what it is necessary to do, the
        // time is the occasion said for, ときは; a guess keeps とき.
        {"When a new version is released, it is necessary to reload the database.",
         "新しいバージョンがリリースされたときは、データベースを再読み込みする必要があります。"},
        {"When a file descriptor is available, we can skip the buffer.",
         "ファイル記述子が利用できるときは、バッファをスキップできます。"},
        {"When you use GCC to compile a program, GCC may combine the files.",
         "GCCを使ってプログラムをコンパイルするとき、GCCはファイルを組み合わせることがあります。"},
        // A purpose of being in line with a thing, or of making sure of a state, is the state
        // aimed at (一致するように, 書き込まれるように), as is what a thing is configured to do;
        // checking keeps its こと.
        {"The command reverts the working directory to match the HEAD commit.",
         "コマンドはHEADコミットに一致するように作業ディレクトリを元に戻します。"},
        {"The program flushes the buffer to make sure the data is written.",
         "プログラムは、データが書き込まれるようにバッファをフラッシュします。"},
        {"Fix the tool to make sure its exit status is non-zero.",
         "その終了ステータスが0以外であるようにツールを修正しました。"},
        // (checking to make sure of a state checks the state itself: …ことを確認します)
        {"The program checks to make sure the data is written.",
         "プログラムはデータが書き込まれることを確認します。"},
        {"You can configure the server to listen on another port.",
         "別のポートで待ち受けるようにサーバーを設定できます。"},
        // What this ensures is said of the result (これにより、…ことが保証されます); a thing
        // named keeps its own verb.
        {"The program ensures that the file is closed.",
         "プログラムはファイルが閉じられていることを保証します。"},
        // A purpose said first before what is needed or must be done is what it takes
        // (確認するには); the writers' own need keeps their purpose (守るために).
        {"To verify the GPG signature of the release, you will need the public key.",
         "リリースのGPG署名を確認するには、公開鍵が必要です。"},
        // (Its comma may be left out before a subject with its article.)
        {"In order to avoid inconsistency the Agreement is copyrighted.",
         "不整合を避けるために、契約は著作権で保護されています。"},
        {"To protect your rights, we need to make restrictions.",
         "権利を守るために、制限を作る必要があります。"},
        // What a thing is enough for: のに (見つけるのに十分な情報, 再現するのに十分な).
        {"The value contains sufficient information to locate the font.",
         "値には、フォントを見つけるのに十分な情報が含まれています。"},
        {"Please include enough information for the maintainers to reproduce the problem.",
         "メンテナーが問題を再現するのに十分な情報を含めてください。"},
        // So is what a quality holds for (展開するのに速い, 使うのに良い関数, 使用するのに
        // 適した); a need keeps its purpose (保存するために必要です).
        {"LZMA2 is reasonably fast to decompress.", "LZMA2は展開するのに十分に速いです。"},
        {"This is a good function to use in scripts.", "これはスクリプトで使うのに良い関数です。"},
        {"The output is suitable for use with dpkg.", "出力はdpkgで使用するのに適しています。"},
        {"The log file is necessary to save the session.",
         "ログファイルはセッションを保存するために必要です。"},
        // After ", so", ", but" or ", and" the thing the first clause spoke of goes unsaid as
        // the next clause's it or they.
        {"The file is large, so it is compressed.", "ファイルは大きいので、圧縮されます。"},
        // ", since" and a clause with the cases it holds in before or after its subject: a
        // reason all the same, the cases said first (多くの場合、).
        {"The output is buffered, since the program in many cases writes large blocks.",
         "多くの場合、プログラムが大きなブロックを書き込むので、出力はバッファリングされています。"},
        {"The output is buffered, since in most cases the program writes large blocks.",
         "ほとんどの場合、プログラムが大きなブロックを書き込むので、出力はバッファリングされています。"},
        // A second verb of the subject after "and no longer": its denial, what it has stopped
        // doing (必要としなくなりました).
        {"The program supports long file names and no longer requires the old library.",
         "プログラムはロングファイルネームをサポートしており、古いライブラリを必要としなくなりました。"},
        // Phrases of one preposition listed with commas, the last after ", and".
        {"The tool is useful for checking archives, for listing files, and for testing the "
         "compression.",
         "ツールは、アーカイブを確認するのに、ファイルを一覧表示するのに、圧縮をテストするのに役立ちます。"},
        {"The tool is useful for checking archives; for listing files; and for testing the "
         "compression.",
         "ツールは、アーカイブを確認するのに、ファイルを一覧表示するのに、圧縮をテストするのに役立ちます。"},
        // Inside another clause the would of what is supposed is said plainly.
        {"The sequence ends when the sum would become greater than LAST.",
         "合計がLASTより大きくなるとき、順序は終わります。"},
        // (So in a statement of what typically happens or what the reader does.)
        {"This is where you would specify the path.", "ここでは、パスを指定します。"},
        {"This would typically be caused by a bad configuration.",
         "これは通常、悪い設定によって引き起こされます。"},
        // "Once ..." before an instruction: what is to be done then (たら); before a
        // statement, what follows as soon as it is done (と).
        {"Once the build is complete, run make install as root.",
         "ビルドが完了したら、rootとしてmake installを実行してください。"},
        {"Once the target file has been closed, the source file is removed.",
         "対象のファイルが閉じられると、元のファイルは削除されます。"},
        // After an instruction ", so that" is what it is done for, said first (ように).
        {"Use the full path, so that the program can find the file.",
         "プログラムがファイルを見つけることができるように、完全なパスを使ってください。"},
        {"Back up your files first, so you can restore them later.",
         "後で復元できるように、まずファイルをバックアップしてください。"},
        // A clause of a reason or a condition whose modal is followed by "no longer".
        {"The cache is cleared, as old entries may no longer be valid.",
         "古い項目がもう有効ではないかもしれないので、キャッシュはクリアされます。"},
        // The time a thing can take is what it may take (かかることがある).
        {"The download can take a long time.", "ダウンロードは長い時間かかることがあります。"},
        // "the last one" before a verb in -s closing the clause: the one of those said
        // before, and what wins takes precedence.
        // After the verb, a bare noun and a plural noun closing the clause are one more
        // item, not a clause (翻訳の更新).
        {"The package contains bug fixes and translation updates.",
         "パッケージにはバグ修正と翻訳の更新が含まれています。"},
        // Names in capitals listed with commas and "and" are a list, not adjectives.
        {"The file is available in English, French and German.",
         "ファイルは英語、フランス語、およびドイツ語で利用できます。"},
        // What a thing is now is what it has become (2.56になりました).
        {"The new format is now the default.", "新しい形式はデフォルトになりました。"},
        {"The last one wins.", "最後のものは優先されます。"},
        // "last" closing a clause after its verb is when, among the steps (最後に).
        {"The tests are run last.", "テストは最後に実行されます。"},
        // "twice" after a verb is how many times it is done (2回), no object.
        {"If the option is given twice, the output is verbose.",
         "オプションが2回指定された場合、出力は詳細です。"},
        // ... and after the object, never a noun of the object's phrase.
        {"Run the command twice.", "コマンドを2回実行してください。"},
        // What one switches to takes に.
        {"Users should switch to the new interface.",
         "ユーザーは新しいインターフェースに切り替えるべきです。"},
        // "what is happening": what is the subject of be and its -ing verb.
        {"Run the command to see what is happening.",
         "何が起こっているかを見るには、コマンドを実行してください。"},
        {"The log shows what is being done.", "ログは何が行われているかを表示します。"},
        // "for more information about X" closing an instruction: what the details are about
        // owns them, said first (Xの詳細については、).
        {"See the manual for more information about the options.",
         "オプションの詳細については、マニュアルを参照してください。"},
        // An instruction opening with "simply"; what a thing is changed to do (ように).
        {"Simply run make in the top-level directory.",
         "最上位ディレクトリでmakeを単に実行してください。"},
        {"Next, edit the configuration file to suit your needs.",
         "次に、設定ファイルを必要に合わせて編集してください。"},
        {"Change the setting to allow remote access.",
         "リモートアクセスを許可するように、設定を変更してください。"},
        // One act with what it acts on or another: the first in its plain form and か.
        {"Make a copy of the file or use the --keep option.",
         "ファイルのコピーを作成するか、--keepオプションを使ってください。"},
        // (two such acts one can do are listed with たり)
        {"You can print out these files, or read them with any editor.",
         "これらのファイルを出力したり、任意のエディターで読んだりできます。"},
        // "For X to work, ...": a purpose with its own subject opening a statement, said
        // first with には, and what it calls for is needed (必要があります); "For more
        // information" stays a phrase.
        {"For this option to work, the archive should be updated.",
         "このオプションが動作するには、アーカイブは更新する必要があります。"},
        {"For the changes to take effect, the service must be restarted.",
         "変更が有効になるには、サービスは再起動しなければなりません。"},
        // ", rather than by" an act whose object has two adjectives before its noun.
        {"The bug is triggered by the configuration, rather than by processing untrusted remote "
         "data.",
         "バグは、信頼できないリモートのデータを処理することではなく、設定で引き起こされます。"},
        {"The options are very similar to those of gzip, but they are not identical.",
         "オプションは、gzipのものに非常に似ていますが、同一ではありません。"},
        {"The object code is conveyed with the Corresponding Source.",
         "オブジェクトコードは対応するソースで伝達されます。"},
        {"The System Libraries are not part of the work.",
         "システムライブラリは仕事の一部ではありません。"},
        {"The licensee waives all claims.", "ライセンシーはすべての請求を放棄します。"},
        {"The source code must be made available to the recipient.",
         "ソースコードは受領者に利用できるようにしなければなりません。"},
        {"The missing files are listed.", "存在しないファイルは一覧表示されます。"},
        // Set phrases of licences.
        {"The warranties of merchantability and fitness for a particular purpose are "
         "disclaimed.",
         "商品性と特定の目的への適合性の保証は否認されます。"},
        {"All rights reserved.", "すべての権利を保有しています。"},
        {"The copyright holder reserves all rights.", "著作権者はすべての権利を留保します。"},
        {"Any later version may be used.", "以降のバージョンは使うことができます。"},
        // What may be done to a thing the reader can do; what may befall it happens now and then.
        {"The space may be omitted.", "スペースは省略することができます。"},
        {"Multiple files may be compressed or decompressed like this.",
         "複数のファイルはこのように圧縮または展開することができます。"},
        {"This document may be copied and furnished to others.",
         "この文書はコピーし、他の人に提供することができます。"},
        {"The file can be copied and distributed freely.",
         "ファイルはコピーし、自由に配布できます。"},
        // After a noun is の後に; a clause of after inside a noun's clause takes に too; via is で.
        {"Changes take effect after a restart.", "変更は再起動の後に有効になります。"},
        {"Any words that remain after all options have been processed are treated as file names.",
         "すべてのオプションが処理された後に残る単語はファイル名として扱われます。"},
        // The writers' we goes unsaid in a polite statement, unless they grant or promise.
        {"If the library API is modified incompatibly, we will rename it.",
         "APIライブラリが互換性のない形で変更された場合は、名前を変更します。"},
        {"We don't promise that this software works.",
         "私たちはこのソフトウェアが動作することを約束しません。"},
        // What a thing should do is expected of it; what a person should do is a duty.
        {"The command should give you access to the manual.",
         "コマンドはマニュアルへのアクセスを許可するはずです。"},
        {"Users should read the release notes.", "ユーザーはリリースノートを読むべきです。"},
        // Only after a phrase's particle is のみ; after a noun it stays だけ.
        {"The packages are required only for HTML output.",
         "パッケージはHTML出力にのみ必要です。"},
        {"Only root can change the owner.", "rootだけが所有者を変更できます。"},
        {"The remote host is accessed via the rsh command.",
         "リモートホストはrshコマンドでアクセスされます。"},
        {"Data may be lost.", "データは失われることがあります。"},
        {"This may be useful when you debug the program.",
         "これは、プログラムをデバッグする場合に便利なことがあります。"},
        {"This information may be changed without notice.",
         "この情報は予告なく変更されることがあります。"},
        {"Support for this option may be removed in a future release.",
         "このオプションのサポートは、将来のリリースで削除されることがあります。"},
        {"For the purposes of this License, the term means the following.",
         "このライセンスの適用上、条項は以下を意味します。"},
        // Words of a manual page: normal output is no normal line (法線), a base name no
        // base (下等な) thing, even no even number.
        {"Suppress normal output.", "通常の出力を抑制します。"},
        {"The dollar sign matches the end of a line.", "ドル記号は行の終わりに一致します。"},
        {"Even numbers are accepted.", "偶数は受け付けられます。"},
        // A gerund is the act, not the dictionary's odd noun (発足, 装着, 書面 only "in
        // writing").
        {"Starting points are read from the file.", "開始点はファイルから読み込まれます。"},
        {"Installing the package is easy.", "パッケージのインストールは簡単です。"},
        {"The consent must be given in writing.", "同意は書面で与えなければなりません。"},
        {"The existing file is replaced.", "既存のファイルは置き換えられます。"},
        // Phrasal verbs of documentation.
        {"Clean up the temporary files.", "一時ファイルをクリーンアップしてください。"},
        {"The program makes use of the library.", "プログラムはライブラリを利用します。"},
        {"Keep track of the changes.", "変更を追跡してください。"},
        {"The program falls back to the default value.",
         "プログラムはデフォルト値にフォールバックします。"},
        {"The system ran out of memory.", "システムはメモリを使い果たしました。"},
        {"Free up some disk space.", "いくつかのディスク容量を解放してください。"},
        // (some and one thing is whichever it is, 何らかの)
        {"Its exit status is non-zero if there is some failure.",
         "何らかの失敗がある場合、その終了ステータスは0以外です。"},
        {"Take advantage of the new features.", "新機能を活用してください。"},
        {"Get rid of the old files.", "古いファイルを取り除いてください。"},
        {"Figure out which version is installed.",
         "どのバージョンがインストールされているかを理解してください。"},
        // as + participle as a set phrase of documentation.
        {"The number is used by some commands, as indicated.",
         "示されているように、数は一部のコマンドで使われます。"},
        {"As described below, the file is read.",
         "以下で説明するように、ファイルは読み込まれます。"},
        {"Restart the service as needed.", "サービスを必要に応じて再起動してください。"},
        // Adverbs in -ly are adverbs, said with に where Japanese needs it (散々, 大半 and 正確
        // alone were the dictionary's).
        {"The program was completely rewritten.", "プログラムは完全に書き直されました。"},
        {"The option is mostly used by developers.", "オプションは開発者によって主に使われます。"},
        {"The values must match exactly.", "値は正確に一致しなければなりません。"},
        {"The file was recently changed.", "ファイルは最近変更されました。"},
        // Verbs of manual pages in their computing sense; nouns the dictionary also holds as
        // verbs (line, stack, value) stay nouns.
        {"Print NUM lines of trailing context after matching lines.",
         "行に一致した後で、後続コンテキストのNUM行を出力します。"},
        {"The program hangs when the file is large.",
         "ファイルが大きいとき、プログラムは応答しなくなります。"},
        {"Clear the screen.", "画面をクリアしてください。"},
        {"Special characters must be escaped.", "特殊文字はエスケープしなければなりません。"},
        {"The file is located in the home directory.", "ファイルはホームディレクトリにあります。"},
        {"Stack smashing protection is a feature that enables a program to detect buffer "
         "overflows.",
         "スタック破壊保護は、プログラムがバッファオーバーフローを検出できるようにする機能です。"},
        // Nouns the dictionary holds for adjectives and verbs of documentation (invalid: 廃人,
        // used: 中古, general: 将軍) are left out; nouns of computing in their sense.
        {"An invalid option was given.", "無効なオプションが指定されました。"},
        {"The used memory is shown.", "使用されたメモリは表示されます。"},
        {"Use a single file.", "1つのファイルを使用してください。"},
        {"The load on the server is high.", "サーバー上の負荷は高いです。"},
        {"The exit status is zero.", "終了ステータスは0です。"},
        // Adjectives of documentation in their sense (割れた, 潜在的, 批判的 were the
        // dictionary's first), and none of the adjectives it holds for nouns.
        {"A broken link is removed.", "壊れたリンクが削除されます。"},
        {"An implicit rule is used.", "暗黙の規則が使われます。"},
        {"This is a critical bug.", "これは重大なバグです。"},
        {"Manual configuration is required.", "手動の設定は必要です。"},
        // Set phrases of documentation; "at most" before a number is 以下, as "at least" is 以上.
        {"The size is at most 10 MB.", "サイズは10 MB以下です。"},
        {"Use at most 3 options.", "3つ以下のオプションを使ってください。"},
        {"The list is out of date.", "一覧は古いです。"},
        {"The files are edited by hand.", "ファイルは手動で編集されます。"},
        {"The files are compressed on the fly.", "ファイルはその場で圧縮されます。"},
        {"Delete all files at once.", "すべてのファイルを一度に削除してください。"},
        {"Install the packages in advance.", "パッケージを事前にインストールしてください。"},
        {"So far, no errors were found.", "これまでのところ、エラーは見つかりませんでした。"},
        {"The file can be copied in this way.", "ファイルはこの方法でコピーできます。"},
        {"The file is found alongside a directory.", "ファイルはディレクトリと並んで見つかります。"},
        // An adjective of several words opened by "in" after its noun, said before it.
        {"The program copies the file in use.", "プログラムは使用中のファイルをコピーします。"},
        {"The file contains the message of a commit in progress.",
         "ファイルには、進行中のコミットのメッセージが含まれています。"},
        // "almost" or "nearly" before all: the degree before the quantity, in an object too.
        {"The file contains almost all properties.",
         "ファイルにはほとんどすべてのプロパティが含まれています。"},
        {"The option was removed in favor of the new one.",
         "オプションは新しいものを優先して削除されました。"},
        // One letter in quotes before a noun names it; it is never the article.
        {"The 'a' attribute is ignored.", "「a」属性は無視されます。"},
        // (So as the subject of a condition: "if the 'C' flag is set".)
        {"If the 'a' attribute is set, the file is ignored.",
         "「a」属性が設定されている場合は、ファイルは無視されます。"},
        // A verb of files after an article is its act as a noun.
        {"The file is removed after a truncate.", "ファイルは切り詰めの後に削除されます。"},
        // "with" a noun and a participle of its state ending the clause.
        {"The file is opened with the hidden attribute set.",
         "ファイルは隠し属性が設定された状態で開かれます。"},
        // ... after a noun, before the verb, with a name in quotes: the state says which
        // thing (属性が設定されたファイル).
        {"When a file with the 'A' attribute set is accessed, its record is kept.",
         "「A」属性が設定されたファイルがアクセスされると、そのレコードは保持されます。"},
        {"Run the program with the debug flag enabled.",
         "デバッグフラグが有効になっている状態でプログラムを実行してください。"},
        // A mode named by a verb is one compound (追記モード).
        {"The file is opened in append mode.", "ファイルは追記モードで開かれます。"},
        // An option list's item: the names kept, the capitalised verb says what they do.
        {"-v, --verbose Print more information.", "-v、--verbose：詳しい情報を出力します。"},
        // In lower case too, its verbs one step after another; a verb that is also a label.
        {"--help     display this help and exit", "--help：このヘルプを表示して終了します"},
        {"-V, --version Show the version.", "-V、--version：バージョンを表示します。"},
        // Its denied verb, its argument's placeholder, a description that is a noun phrase.
        {"-c, --no-create  do not create any files", "-c、--no-create：ファイルを作成しません"},
        {"-i[SUFFIX], --in-place[=SUFFIX]  edit files in place",
         "-i[SUFFIX]、--in-place[=SUFFIX]：ファイルをその場で編集します"},
        {"-s, --silent  Silent mode", "-s、--silent：静かなモード"},
        // A digit's option name, an optional argument in brackets written onto the name, an
        // adverb joined to a participle by a hyphen (部分的にダウンロードされた), and a clause
        // of where after the comma, its condition its own.
        {"-1, --fast        compress faster", "-1、--fast：より速く圧縮します"},
        // An adverb before the description's verb (only: of the object); a participle in -ing
        // denied after its noun; no more than a count in capitals.
        {"-q, --quiet    never print headers giving file names",
         "-q、--quiet：ファイル名を指定するヘッダーを出力しません"},
        {"-u, --unique          only print unique lines", "-u、--unique：一意の行だけを出力します"},
        // A description that is a statement of its own, its subject before be.
        {"-z, --zero-terminated    line delimiter is NUL, not newline",
         "-z、--zero-terminated：行の区切り文字は、改行ではなく、NULです"},
        // A second step after the description's comma says what the program does too.
        {"-f, --force   remove existing files, never prompt",
         "-f、--force：既存のファイルを削除します。促しません"},
        {"-s, --only-delimited    do not print lines not containing delimiters",
         "-s、--only-delimited：区切り文字を含まない行を出力しません"},
        {"Print no more than NUM lines.", "NUM行以下を出力します。"},
        {"-c,  --continue   resume getting a partially-downloaded file",
         "-c、--continue：部分的にダウンロードされたファイルを取得することを再開します"},
        {"When --reflink[=always] is specified, perform a lightweight copy, where the data "
         "blocks are copied only when modified.",
         "--reflink[=always]が指定された場合は、変更された場合にのみ、データブロックがコピーされる"
         "軽量なコピーを行います。"},
        // A sentence that opens with what a program does to its input or output describes
        // the command, as the description on an option line after its names does.
        {"Print the first 10 lines of each file and exit.",
         "各ファイルの最初の10行を出力して終了します。"},
        {"Do not print any messages.", "メッセージを表示しません。"},
        // (The emphatic any denied is a licence's, or a notice's prohibition.)
        {"This notice may not be removed from any source distribution.",
         "この通知はいかなるソース配布物からも削除してはなりません。"},
        {"Interpret patterns as regular expressions, and print the names of the files.",
         "パターンを正規表現として解釈し、ファイルの名前を出力します。"},
        // A command in quotes is tried by running it, kept as written with its spaces; a
        // hyphen alone in quotes is a name.
        {"Try 'cp --help' for more information.", "詳細については「cp --help」を実行してください。"},
        {"Try 'grep --help' for more information.",
         "詳細については「grep --help」を実行してください。"},
        {"Run 'ls -l /tmp' to see the files.", "ファイルを参照するには、「ls -l /tmp」を実行してください。"},
        {"The name starts with '-'.", "名前は「-」で始まります。"},
        // So is a stop or a colon alone in quotes.
        {"The default is ':'.", "デフォルトは「:」です。"},
        {"Use 'a', 'b' or 'c'.", "「a」、「b」、または「c」を使ってください。"},
        {"The separator is ','.", "区切りは「,」です。"},
        // A program's messages without a verb of their own, alone or after its name.
        {"No such file or directory", "そのようなファイルまたはディレクトリはありません"},
        {"cp: missing file operand", "cp：ファイルオペランドがありません"},
        {"bash: foo: command not found", "bash：foo：コマンドが見つかりません"},
        {"mkdir: cannot create directory 'logs': File exists",
         "mkdir：ディレクトリ「logs」を作成できません：ファイルが存在します"},
        {"ln: failed to create symbolic link 'a': File exists",
         "ln：シンボリックリンク「a」を作成できませんでした：ファイルが存在します"},
        // A word in quotes after the noun of what it names is the name.
        {"Create the directory 'logs' first.", "まずディレクトリ「logs」を作成してください。"},
        {"rmdir: failed to remove 'build': Directory not empty",
         "rmdir：「build」を削除できませんでした：ディレクトリが空ではありません"},
        // A bare noun and a participle: what was done to the thing; a denied permission is
        // one not had; what a thing did itself stays active.
        {"Connection refused", "接続が拒否されました"},
        {"Permission denied", "権限がありません"},
        {"Build failed", "ビルドは失敗しました"},
        // The values a thing takes, each under its condition: a clause, an adjective, a noun
        // phrase or every other case.
        {"Exit status is 0 if inputs are the same, 1 if different, 2 if trouble.",
         "終了ステータスは、入力が同じ場合は0、異なる場合は1、問題の場合は2です。"},
        {"Exit status is 0 if any line is selected, 1 otherwise, and 2 if an error occurred.",
         "終了ステータスは、行が選択される場合は0、それ以外の場合は1、エラーが発生した場合は2です。"},
        {"Exit status: 0 if OK, 1 if minor problems, 2 if serious trouble.",
         "終了ステータス：OKの場合は0、軽微な問題の場合は1、深刻な問題の場合は2。"},
        // An address after a preposition and its colon; what is not given, before "or when".
        {"Report bugs to: bug-tar@gnu.org", "バグをbug-tar@gnu.orgに報告してください"},
        {"With no FILE, or when FILE is -, read standard input.",
         "FILEがない場合、またはFILEが-のとき、標準入力を読み込みます。"},
        {"With no arguments, the command prints the current settings.",
         "引数がない場合、コマンドは現在の設定を出力します。"},
        // Not -able: what cannot be done (回復できません); a message in -ing, what the
        // program does now.
        {"tar: Error is not recoverable: exiting now",
         "tar：エラーは回復できません：今終了します"},
        {"As of version 2.0, the option is removed.",
         "バージョン2.0以降、オプションは削除されます。"},
        // Words of release notes.
        {"New upstream release.", "新しいアップストリームリリース。"},
        // Release notes: a bug is no verb, loop is one, what is documented is a that-clause,
        // any system but a named one (glibc以外), at a time (一度に); an entry opening with
        // "Fix" says what was done (修正しました).
        {"Fix a deadlock bug in the error handler.",
         "エラーハンドラーのデッドロックのバグを修正しました。"},
        {"Fix the parser so it won't loop forever.",
         "無限にループしないように、パーサーを修正しました。"},
        // (What was mended is the fault that showed when a thing happened: …ときのクラッシュ;
        // after a long time clause, with a comma.)
        {"Fixed a crash when the file is empty.", "ファイルが空のときのクラッシュを修正しました。"},
        {"Fixed a crash when the user specifies a large number of blocks in the test mode.",
         "ユーザーが多数のブロックをテストモードで指定したときの、クラッシュを修正しました。"},
        // (What a purpose aims at is coming to know, 知るように.)
        {"The file is kept so that the user knows its name.",
         "ユーザーがその名前を知るように、ファイルは保持されます。"},
        {"Document that the option is ignored.", "オプションが無視されていることを文書化してください。"},
        // (a thing documented somewhere is recorded there)
        {"Document the change in the changelog.", "変更を変更履歴に記録してください。"},
        {"Support non-glibc systems.", "glibc以外のシステムをサポートしてください。"},
        {"Test 10 blocks at a time.", "一度に10個のブロックをテストしてください。"},
        // An adjective said by a verb's past is the state it is in (開いている).
        {"The file must be open.", "ファイルは開いていなければなりません。"},
        {"Backport a fix.", "修正をバックポートしてください。"},
        {"Bump the version.", "バージョンを上げてください。"},
        // A sentence with a licence's words (convey, derivative) is one of a licence: work is
        // 作品 there.
        {"You may convey a modified version of the work.",
         "作品の改変版を伝達することができます。"},
        // "any" of what one can or may take is any one at all (任意の, see "any medium");
        // denied, the place it is not done in is every one (どの…でも…できません).
        {"You cannot build the program in any directory.",
         "どのディレクトリでもプログラムをビルドできません。"},
        // So is origin 出所 there; elsewhere it stays 元.
        {"The origin of this software must not be misrepresented.",
         "このソフトウェアの出所は偽ってはなりません。"},
        // (a thing first met, said actively, is the verb's object)
        {"A notice must be added to the file.", "通知をファイルに追加しなければなりません。"},
        {"This notice must be included in all copies.", "この通知はすべてのコピーに含めなければなりません。"},
        {"The origin of the problem is unknown.", "問題の元は不明です。"},
        // Names of systems and programs stay in Latin letters, as documentation writes them.
        {"Bison can also generate canonical parser tables.",
         "Bisonは正規のパーサー表を生成することもできます。"},
        // (So with may of what can be done to a thing, or of what happens now and then:
        // こともできます, こともあります.)
        {"Stashes may also be referenced by their index.",
         "スタッシュはそのインデックスで参照することもできます。"},
        {"Some tests may also need the network.",
         "一部のテストはネットワークが必要なこともあります。"},
        {"The full documentation for diff is maintained as a Texinfo manual.",
         "diffの完全な説明書は、Texinfoマニュアルとして保守されています。"},
        {"If an existing destination file cannot be opened, remove it.",
         "既存の宛先ファイルが開けない場合は、それを削除してください。"},
        // A verb without an object in its sense for its subject: a program works (動作する)
        // and starts (起動する); a person works (働く).
        {"The program works on Linux.", "プログラムはLinuxで動作します。"},
        {"It works as expected.", "期待どおりに動作します。"},
        {"I work at a bank.", "私は銀行で働きます。"},
        {"The configuration file is read once when the program starts.",
         "設定ファイルは、プログラムが起動するときに一度読み込まれます。"},
        {"It speeds up recompilation by caching previous compilations.",
         "以前のコンパイルをキャッシュすることで、再コンパイルを高速化します。"},
        // A file that is missing is not one that misses something (見逃している); in a
        // condition it is not there (ない).
        {"Copy only when the destination file is missing.",
         "宛先ファイルがない場合にのみ、コピーします。"},
        {"If the file is missing, the program stops.",
         "ファイルがない場合、プログラムは停止します。"},
        // (So is a pronoun's thing; missing or another state is either one, …か古い.)
        {"Rebuild the cache if it is missing.", "それがない場合は、キャッシュを再構築してください。"},
        {"Rebuild the cache if it is missing or outdated.",
         "それが存在しないか古い場合は、キャッシュを再構築してください。"},
        {"By default, sparse files are detected by a crude heuristic.",
         "デフォルトでは、スパースファイルは大まかなヒューリスティックで検出されます。"},
        {"These bugs most likely do not happen on practical platforms.",
         "これらのバグは実用的なプラットフォームではおそらく起こりません。"},
        {"The licensee is liable for any omission.",
         "ライセンシーは不作為について責任を負います。"},
        // Whom a quality or a result holds for is にとって; what is done for someone keeps
        // のために.
        {"The option is useful for you.", "オプションはあなたにとって役立ちます。"},
        {"I wrote the script for you.", "私はあなたのためにスクリプトを書きました。"},
        // What is intended for readers or users is meant for them, 対象としています; other
        // uses stay what it is meant for.
        {"The tool is intended for developers.", "ツールは開発者を対象としています。"},
        // What a thing is for, after be alone, is what it is there for (のためのものです).
        {"The first line is for the primary key.", "最初の行は主要なキーのためのものです。"},
        {"It is primarily for debugging.", "それは主にデバッグのためのものです。"},
        {"The file is only for testing.", "ファイルはテストのためだけのものです。"},
        // Kinds of purposes it is for are its purpose (研究を目的としています).
        {"The data is for research purposes.", "データは研究を目的としています。"},
        {"This option is intended for preparing a target.",
         "このオプションはターゲットを準備するためのものです。"},
        // The cases a thing holds in are where it holds (場合に).
        {"Use this option in cases where the file is missing.",
         "ファイルが欠けている場合にこのオプションを使ってください。"},
        // (so is a use, where it is made said first; and the second verb of a subject)
        {"This option is intended for use in scripts.",
         "このオプションはスクリプトで使用するためのものです。"},
        {"This option does not chroot and is intended for preparing a target.",
         "このオプションは、chrootせず、ターゲットを準備するためのものです。"},
        // What a thing is required to do is what it is needed for; whom it is required of
        // keeps the need.
        {"This is required to allow a package to be reinstalled.",
         "これはパッケージを再インストールできるようにするために必要です。"},
        {"A reboot is required to update the kernel.", "再起動がカーネルを更新するために必要です。"},
        {"You are required to accept it.", "それを受け入れる必要があります。"},
        // A rule a thing follows (according to, as per: 規約に従って); set first, the source of
        // what is said (説明書によると).
        {"Semicolons should be escaped according to the shell conventions.",
         "セミコロンはシェルの規約に従ってエスケープするべきです。"},
        {"According to the documentation, the file is optional.",
         "説明書によると、ファイルは省略可能です。"},
        {"This package is for developers.", "このパッケージは開発者のためのものです。"},
        // For a reason is the ground, で.
        {"The file is removed for security reasons.", "ファイルはセキュリティ上の理由で削除されます。"},
        // So is what one accepts or disclaims responsibility or liability for.
        {"The user accepts full responsibility for any consequences.",
         "ユーザーは結果について完全な責任を受け入れます。"},
        {"Each Contributor disclaims any liability to Recipient for claims brought by any other entity.",
         "各コントリビューターは、受領者に他の団体で提起される請求についていかなる責任も否認します。"},
        // A release note's past verb with no subject says what was done, whatever adjective
        // a dictionary lists for it; a subject's own verb after it keeps the sentence a
        // statement.
        {"Fixed several bugs.", "いくつかのバグを修正しました。"},
        {"Added support for large files.", "大きなファイルのサポートを追加しました。"},
        {"Compressed files are copied.", "圧縮ファイルはコピーされます。"},
        // What has been done to things not named before, or what of them is missing, is news
        // (が); "the" names a topic.
        {"Several bugs have been fixed.", "複数のバグが修正されました。"},
        // (and so is what was done in this release, the release said first)
        {"The old option has been removed in this release.",
         "このリリースでは、古いオプションが削除されました。"},
        {"Translations have been updated.", "翻訳が更新されました。"},
        {"The bug has been fixed.", "バグは修正されました。"},
        // Denied, it says what is not so yet (されていない), not what failed to happen.
        {"The file has not been changed.", "ファイルは変更されていません。"},
        {"No bugs have been reported.", "バグは報告されていません。"},
        // "never" says it does not happen at all (することはありません); under a condition it
        // is only what does not happen then.
        {"The program never writes to the disk.", "プログラムはディスクに書き込むことはありません。"},
        // "since" and a past before a perfect: the time from then on (作成されて以来).
        {"The file has not changed since it was created.",
         "作成されて以来、ファイルは変わっていません。"},
        {"The file is never removed if an error occurs.",
         "エラーが発生した場合は、ファイルは削除されません。"},
        {"Several features are missing.", "複数の機能が欠けています。"},
        // (A relative clause whose subject is the noun takes the verb's sense for that noun.)
        {"The extensions add some features that are missing.",
         "拡張は欠けているいくつかの機能を追加します。"},
        // So is what the text at hand describes ("the manual describes" keeps its topic).
        {"This chapter describes the options of the program.",
         "この章ではプログラムのオプションを説明します。"},
        // What a release or version brings is said of what it holds (では), as its notes tell
        // it (しています); the version closing the sentence is where it holds, said first.
        {"This release fixes several bugs and improves the performance.",
         "このリリースでは、いくつかのバグを修正し、性能を向上させています。"},
        {"Support for the old format has been removed in this version.",
         "このバージョンでは、古い形式のサポートが削除されました。"},
        // The latter, the former: the thing named last or first (後者, 前者); after an
        // article a word is a noun, no verb's headword (an account for: アカウント).
        {"Support for the latter will be removed in the next release.",
         "後者のサポートは、次のリリースで削除されます。"},
        {"Use the former if you need speed.", "速度が必要な場合は、前者を使ってください。"},
        {"The former maintainer left the project.", "以前のメンテナーはプロジェクトを残しました。"},
        {"You will need to create an account for yourself.",
         "自分用のアカウントを作成する必要があります。"},
        // A verb that is also a name opens an instruction before a name in capitals or a
        // setting ("Set TERM"); a pass of a program's run is a noun before its number.
        {"Set TERM to use colors.", "色を使用するには、TERMを設定してください。"},
        {"Set LC_ALL to C.", "LC_ALLをCに設定してください。"},
        {"After pass 1, print a report.", "パス1の後に報告書を出力してください。"},
        {"Pass the file to the program.", "ファイルをプログラムに渡してください。"},
        // A release note's fault in a program is the program's (パーサーのクラッシュ); what a
        // thing is fixed to do is what it will do (処理するように), what a thing is updated to
        // get the reader's aim (得るには); instead of and an act with its object. "Fix ..."
        // opening a release note's entry says what was done (修正しました).
        {"Fix a crash in the parser.", "パーサーのクラッシュを修正しました。"},
        {"Fixed a memory leak in the parser.", "パーサーのメモリリークを修正しました。"},
        {"Fix the parser to handle long lines.", "長い行を処理するようにパーサーを修正しました。"},
        {"Update the system to get the fixes.", "修正を得るには、システムを更新してください。"},
        {"Use the file instead of reading standard input.",
         "標準入力を読み込む代わりに、ファイルを使用してください。"},
        // A headline that can only be a noun phrase is said as one; a noun and its verb in
        // the past stay a statement.
        {"Minor documentation updates.", "軽微な説明書の更新。"},
        {"Various fixes to the documentation.", "説明書へのさまざまな修正。"},
        {"Sales increased by fifty percent last year.", "売上は昨年50パーセント増えました。"},
        // Words of shells, archives and keys that the dictionary data lacks.
        {"The option is simply ignored.", "オプションは単に無視されます。"},
        {"The command decompresses the file.", "コマンドはファイルを展開します。"},
        {"The builtin command is executed in a subshell.",
         "組み込みコマンドはサブシェルで実行されます。"},
        {"Use a regular expression as the delimiter.", "区切り文字として正規表現を使用してください。"},
        {"The maintainer uploaded a new point release.",
         "メンテナーは新しいポイントリリースをアップロードしました。"},
        // Programs keep their names in Latin letters, even where the word is also a noun (curl).
        {"Wget is a free utility.", "Wgetはフリーのユーティリティです。"},
        {"Curl supports many protocols.", "curlは多くのプロトコルをサポートしています。"},
        // (What a thing supports is a lasting state, ている; before a noun it stays plain.)
        {"Each font contains a list of languages it supports.",
         "各フォントには、サポートする言語の一覧が含まれています。"},
        {"Ignore case distinctions in patterns and input data.",
         "パターンと入力データで大文字と小文字の区別を無視してください。"},
        {"Ignore case when matching files.",
         "ファイルに一致するときに、大文字と小文字の区別を無視してください。"},
        {"The catalog index is rebuilt.", "カタログインデックスは再構築されます。"},
        // A noun's legal sense only in a licence's sentence.
        {"Select the action from the menu.", "メニューから操作を選択してください。"},
        {"The licensor may bring an action against the licensee.",
         "ライセンサーはライセンシーに対して訴訟を提起することができます。"},
        {"This license is granted without any consideration.",
         "このライセンスはいかなる約因もなしに付与されます。"},
        {"Read the security considerations before you install the program.",
         "プログラムをインストールする前に、セキュリティ上の考慮事項を読んでください。"},
        {"The entity that holds the copyright grants this license.",
         "著作権を保持する団体はこのライセンスを付与します。"},
        // A noun's technical sense only in a manual's sentence.
        {"The options are applied irrespective of the order.",
         "オプションは順序にかかわらず適用されます。"},
        {"The shell lists the background jobs.", "シェルはバックグラウンドジョブを一覧表示します。"},
        {"I found a new job.", "私は新しい仕事を見つけました。"},
        {"The function returns the string.", "関数は文字列を返します。"},
        {"The function is not available.", "機能は利用できません。"},
        {"The command prints the words of each line.", "コマンドは各行の単語を出力します。"},
        {"Print the document on the printer.", "プリンターで文書を印刷してください。"},
        // A key that signs or encrypts is 鍵; one that is pressed or sorts stays キー.
        {"Sign the package with your key.", "鍵でパッケージに署名してください。"},
        {"Press any key to continue.", "続行するには、キーを押してください。"},
        // (so is one an agent or a tool of keys holds, named with its manual section or not)
        {"ssh-add(1) is also used to remove keys from the agent.",
         "ssh-add(1)もエージェントから鍵を削除するために使われます。"},
        {"Once a key has been added to the gpg-agent, the agent will use the key.",
         "鍵がgpg-agentに追加されると、エージェントはその鍵を使います。"},
        // Adverbs of manuals.
        {"The option is silently ignored.", "オプションは何も表示せずに無視されます。"},
        {"The file is stored locally.", "ファイルはローカルで保存されています。"},
        // British spellings in -ise and -yse read as the -ize spelling the lexicons hold.
        {"Please minimise the files.", "ファイルを最小化してください。"},
        {"The files are analysed.", "ファイルは分析されます。"},
        {"The value is checked at compile time.", "値はコンパイル時に確認されます。"},
        {"A double-quoted string is expanded.", "二重引用符で囲まれた文字列が展開されます。"},
        {"The per-service environment variables are set.", "サービスごとの環境変数は設定されます。"},
        {"Old packages are removed and new ones are installed.",
         "古いパッケージは削除され、新しいものはインストールされています。"},
        // Authors' names in their modern katakana, not the Bible's (ダビデ, 鍛冶).
        {"David Smith wrote the program.", "デビッドスミスはプログラムを書きました。"},
        // Verbs of version control, packages and shells with their usual objects; 対処する
        // takes what it deals with by に.
        {"Open a pull request on the project page.",
         "プロジェクトページでプルリクエストを開いてください。"},
        {"Merge the branch into the main branch.", "ブランチをメインブランチにマージしてください。"},
        {"Check out the branch.", "ブランチをチェックアウトしてください。"},
        {"Make a backup of the file.", "ファイルのバックアップを作成してください。"},
        {"The script takes care of the installation.", "スクリプトはインストールを処理します。"},
        {"The client makes a connection to the server.", "クライアントはサーバーに接続を確立します。"},
        {"Unset the variable.", "変数の設定を解除してください。"},
        {"Address the issue.", "問題に対処してください。"},
        {"Reboot the machine.", "マシンを再起動してください。"},
        // Words of release notes and bug reports.
        {"The release fixes a memory leak and a race condition.",
         "リリースはメモリリークと競合状態を修正します。"},
        {"Validate the input before you parse it.", "解析する前に、入力を検証してください。"},
        {"The program was ported to a new platform.",
         "プログラムは新しいプラットフォームに移植されました。"},
        // Nouns and verbs of manuals in their computing sense.
        {"The nodes are connected to the network.", "ノードはネットワークに接続されています。"},
        {"The value corresponds to the size of the file.", "値はファイルのサイズに対応します。"},
        {"The tests pass on all platforms.", "テストはすべてのプラットフォームで成功します。"},
        {"Sort the lines in ascending order.", "行を昇順で並べ替えます。"},
        {"Objects are stored in the database.", "オブジェクトはデータベースに保存されています。"},
        {"The partition is mounted.", "パーティションはマウントされます。"},
        {"The program prints the words from left to right.",
         "プログラムは単語を左から右へ出力します。"},
        // -es after other than a hissing sound or o keeps the word's own e (notes is note, not
        // not; nodes is node, not nod); thus is no plural of Thu. More nouns of manuals.
        {"The user pushes the changes.", "ユーザーは変更をプッシュします。"},
        {"The command matches the lines.", "コマンドは行に一致します。"},
        {"The notes are stored in a separate file.", "メモは別のファイルに保存されています。"},
        {"Thus, the file is not changed.", "したがって、ファイルは変更されません。"},
        {"The option is thus ignored.", "オプションはしたがって無視されます。"},
        {"Push the changes to the remote repository.",
         "変更をリモートのリポジトリにプッシュしてください。"},
        {"The value is mapped to a key.", "値はキーに対応付けられます。"},
        {"The delta is applied.", "差分は適用されます。"},
        // Terms of several words of manuals, build systems and version control.
        {"Send the patch to the mailing list.", "パッチをメーリングリストに送ってください。"},
        // Verbs of manuals in their computing sense.
        {"Hold down the Shift key and click the button.",
         "Shiftキーを押したままにして、ボタンをクリックしてください。"},
        {"Retrieve the latest version from the server.",
         "サーバーから最新バージョンを取得してください。"},
        // Adjectives in non- of manuals; words of licences.
        {"The exit status is non-zero if an error occurs.",
         "エラーが発生した場合、終了ステータスは0以外です。"},
        {"The program is non-interactive.", "プログラムは非対話的です。"},
        {"The program is distributed gratis.", "プログラムは無償で配布されます。"},
        {"You must give appropriate credit.", "適切なクレジットを表示しなければなりません。"},
        {"The option takes an optional argument.", "オプションは省略可能な引数を取ります。"},
        {"The installed files are listed.", "インストールされたファイルは一覧表示されます。"},
        {"The option is not supported anymore.", "オプションはもうサポートされていません。"},
        {"The file does not exist any more.", "ファイルはもう存在しません。"},
        {"When in doubt, check the underlying system behavior.",
         "疑わしい場合は、基盤となるシステムの動作を確認してください。"},
        {"The local file is copied.", "ローカルファイルはコピーされます。"},
        {"This manual page documents the GNU version of df.",
         "このマニュアルページはdfのGNUバージョンを説明します。"},
        // A noun in -er is no comparative of a shorter adjective (number is not numb + er).
        {"Translate number 11 into a signal name.", "数11をシグナル名に変換してください。"},
        {"The file is larger than the limit.", "ファイルは制限より大きいです。"},
        {"This command meets appropriate standards.", "このコマンドは適切な標準を満たします。"},
        {"The mirror is updated every day.", "ミラーは毎日更新されます。"},
        // Adjectives whose dictionary form broke before a noun (上な, 最近な).
        {"Use the upper limit.", "上限を使用してください。"},
        {"See the recent changes.", "最近の変更を見てください。"},
        {"The repository is unsigned.", "リポジトリは未署名です。"},
        {"The output string is generated during key generation.",
         "出力の文字列は鍵生成中に生成されます。"},
        {"These latter features may be used to override decisions.",
         "これらの後者の機能を使って、決定を上書きできます。"},
        // What a thing is needed or used for (…には…が必要です, …に使えます).
        {"You will need a compiler for the build.", "ビルドにはコンパイラが必要です。"},
        {"The values can be used for addresses.", "値はアドレスに使えます。"},
        // What a thing can be used to do is what the reader can do with it (…を使って、…できます).
        {"The special value can be used to indicate the maximum value.",
         "特別な値を使って、最大の値を示すことができます。"},
        // (How or where it is used goes with the act.)
        {"The special value can be used locally to indicate the maximum value.",
         "特別な値を使って、ローカルで最大の値を示すことができます。"},
        {"The group can be used in scripts to give users access to the drive.",
         "グループを使って、スクリプトでユーザーにドライブへのアクセスを許可できます。"},
        // What the reader or a thing described uses to do it is the means too; a short
        // sentence says the end first (…するには, of a thing just spoken of …するのに).
        {"You can use the --prefix argument of the build system to control the installation prefix.",
         "ビルドシステムの--prefix引数を使って、インストールプレフィックスを制御できます。"},
        {"If you use rm to remove a file, its contents may be recoverable.",
         "rmを使ってファイルを削除する場合、その内容は回復可能なことがあります。"},
        {"Texinfo is a system that uses a single source file to produce the manual.",
         "Texinfoは、1つのソースファイルを使ってマニュアルを生成するシステムです。"},
        {"The tool uses a hash sum to identify the cached output.",
         "ツールはハッシュ値を使って、キャッシュされた出力を特定します。"},
        {"Only group members will be allowed to use newgrp to join the named group.",
         "グループのメンバーだけがnewgrpを使って指定されたグループに参加することが許可されます。"},
        {"The namespace can be removed by using umount to remove the bind mount.",
         "名前空間は、umountを使ってバインドマウントを削除することで削除できます。"},
        // (What a thing uses as the second of its acts is what it does the act with: 開くのに.)
        {"The program reads the variables and uses them to open a connection.",
         "プログラムは、変数を読み、接続を開くのに使います。"},
        // "as far as" before a clause is how far it holds (知る限り); before a noun, up to it.
        {"As far as we know, the program is compatible with this macro.",
         "私たちが知っている限り、プログラムはこのマクロと互換性があります。"},
        {"The program reads as far as the end of the file.",
         "プログラムはファイルの終わりまで読みます。"},
        // "as" before a noun phrase whose only verb-like word names it or owns it is its role.
        {"The file is passed as that option's argument.",
         "ファイルはそのオプションの引数として渡されます。"},
        {"This was implemented as classes in a library called libfoo.",
         "これはlibfooというライブラリのクラスとして実装されました。"},
        // A verb in -s that is also a plural noun, before whether, is the subject's verb.
        {"The tool checks whether the file exists.", "ツールはファイルが存在するかどうかを確認します。"},
        // (By using it alone, the tool used goes with the act: …を使って列を定義する.)
        {"Applications should define the columns by using the option given in this document.",
         "アプリケーションは、この文書で指定されたオプションを使って列を定義するべきです。"},
        {"You can use the quiet option to suppress the warning.",
         "警告を抑制するにはquietオプションを使うことができます。"},
        {"You can use it to test any program.", "任意のプログラムをテストするのにそれを使うことができます。"},
        {"Reverse the output.", "出力を逆順にします。"},
        // A noun or a name and -specific, -related, -based, -only, -like, -aware, ...
        {"Note that this will reload the service-specific configuration.",
         "これはサービス固有の設定を再読み込みすることに注意してください。"},
        // (A phrase may open the noted clause.)
        {"Note that on most systems the program stops.",
         "ほとんどのシステムでは、プログラムは停止することに注意してください。"},
        // (So may a condition opening it, after "Be aware that" too; the it after the
        // condition is the thing it names.)
        {"Be aware that if the output file already exists, it is overwritten without warning.",
         "出力ファイルがすでに存在する場合は、警告なしに上書きされることに注意してください。"},
        {"Note that if the output file already exists, it is overwritten without warning.",
         "出力ファイルがすでに存在する場合は、警告なしに上書きされることに注意してください。"},
        // (So may a reason closing it after its comma.)
        {"Note that there is no new function, since the old function works.",
         "古い機能が動作するので、新しい機能はないことに注意してください。"},
        {"Note that the ability to modify /usr/local is equivalent to root access.",
         "/usr/localを変更する機能はrootアクセスと同等であることに注意してください。"},
        {"All timeout-related options accept decimal values.",
         "すべてのタイムアウト関連のオプションは10進数の値を受け付けます。"},
        {"The option is platform-dependent.", "オプションはプラットフォーム依存です。"},
        {"The program runs on Unix-like systems.", "プログラムはUnixライクなシステムで実行されます。"},
        {"The program is locale-aware.", "プログラムはロケール対応です。"},
        {"The file contains tab-delimited fields.", "ファイルにはタブ区切りのフィールドが含まれています。"},
        {"The names are null-terminated.", "名前はヌル終端です。"},
        {"A user-specified directory is searched.", "ユーザー指定のディレクトリが検索されます。"},
        {"The server uses a self-signed certificate.", "サーバーは自己署名の証明書を使用します。"},
        // Words of release notes in their programming sense; a program or a command that
        // runs without an object is run (実行される).
        {"The program runs on Unix systems.", "プログラムはUnixシステムで実行されます。"},
        {"The program runs the command.", "プログラムはコマンドを実行します。"},
        {"The library provides atomic operations.", "ライブラリはアトミックな操作を提供します。"},
        {"Nested directories are created.", "入れ子のディレクトリは作成されます。"},
        {"The endpoint is configured in the file.", "エンドポイントはファイルで設定されています。"},
        {"The code was reworked to improve usability.",
         "コードは使いやすさを向上させるために作り直されました。"},
        {"The process id is printed.", "プロセスIDは出力されます。"},
        {"The shared library is installed.", "共有ライブラリはインストールされています。"},
        // Set phrases and senses of manual pages; what one gets takes を, time is what it takes.
        {"An update is already in progress.", "更新がすでに進行中です。"},
        {"Each file is processed in turn.", "各ファイルは順に処理されます。"},
        {"The manpage is intended as an end user interface.",
         "マニュアルページはエンドユーザーインターフェースとして意図されています。"},
        {"Upgradeable packages are listed.", "アップグレード可能なパッケージは一覧表示されます。"},
        {"Submit pull requests for review.", "レビューのためにプルリクエストを送ってください。"},
        {"Test the software before you release it.",
         "リリースする前に、ソフトウェアをテストしてください。"},
        {"You will always get the original messages.", "常に元のメッセージを受け取ります。"},
        {"This is probably a better way.", "これはおそらくより良い方法です。"},
        {"Long options take time to type.", "長いオプションは入力するのに時間がかかります。"},
        {"The option takes precedence over the configuration file.",
         "オプションは設定ファイルより優先されます。"},
        {"The new version is much faster.", "新しいバージョンははるかに速いです。"},
        {"It uses much less memory.", "はるかに少ないメモリを使用します。"},
        {"Old leftovers are removed.", "古い残骸は削除されます。"},
        {"Development snapshots make no ABI stability guarantees.",
         "開発スナップショットはABI安定性の保証を行いません。"},
        {"Test cases consist of standard shell commands.",
         "テストケースは標準のシェルコマンドで構成されます。"},
        // Quantities of several words, and a multiple of a size.
        {"There are a lot of builtin filters.", "多くの組み込みのフィルターがあります。"},
        {"Any number of windows may be present.", "任意の数のウィンドウは存在することがあります。"},
        // (what may be done now and then happens, even a grant's; security compromised befalls it)
        {"The Foundation may revise this license from time to time.",
         "財団はこのライセンスを時々改訂することがあります。"},
        {"Security may be compromised.", "セキュリティは損なわれることがあります。"},
        // (a thing left untouched or unchanged is left as it is)
        {"The program leaves the file untouched.", "プログラムはファイルをそのままにします。"},
        // (what a thing can bring about happens now and then; a program's can is an ability)
        {"Large files can cause problems.", "大きなファイルは問題を引き起こすことがあります。"},
        {"The compiler can produce a listing.", "コンパイラは一覧を生成できます。"},
        // (what a thing may hold, any or up to some, is what it is allowed to hold)
        {"The name may contain any characters.", "名前は任意の文字を含むことができます。"},
        {"The output may contain duplicate entries.", "出力は重複した項目を含むことがあります。"},
        {"It must be a multiple of four bytes.", "それは4バイトの倍数でなければなりません。"},
        {"Multiple files can be given.", "複数のファイルは指定できます。"},
        {"The commands are executed in sequence.", "コマンドは順番に実行されます。"},
        {"The compression ratio is high.", "圧縮率は高いです。"},
        // Software that works runs as it should (動作する, not 働く).
        {"We don't promise that this software works.",
         "私たちはこのソフトウェアが動作することを約束しません。"},
        {"Any message bus should work with any client.",
         "メッセージバスはどのクライアントでも動作するはずです。"},
        {"The fix should also improve the performance.", "修正は性能も向上させるはずです。"},
        {"Some sort of database corruption causes these problems.",
         "何らかのデータベースの破損はこれらの問題を引き起こします。"},
        {"The hash of the file is computed.", "ファイルのハッシュは計算されます。"},
        {"Lines starting with a hash sign are comments.",
         "ハッシュ記号で開始する行はコメントです。"},
        {"Use the most recent version.", "最新のバージョンを使用してください。"},
        {"The positional parameters are set.", "位置パラメーターは設定されます。"},
        {"X11 forwarding is subjected to extension restrictions by default.",
         "X11転送はデフォルトでは拡張の制限を受けます。"},
        // Run or type a command named like a verb: the instruction and its command.
        {"Run make in the top directory.", "上部ディレクトリでmakeを実行してください。"},
        {"Type make to build the program.", "プログラムをビルドするには、makeを入力してください。"},
        {"Run make install as root.", "rootとしてmake installを実行してください。"},
        {"Make all changes before you commit.", "コミットする前に、すべての変更を加えてください。"},
        // A unit of the system, or what a quantity is counted in.
        {"Reload one or more units if they support it.",
         "それらがサポートしている場合は、1つ以上のユニットを再読み込みします。"},
        {"The size is given in units of 512 bytes.", "サイズは512バイトの単位で指定されます。"},
        {"Sizes are shown in 1024-byte units.", "サイズは1024バイトの単位で表示されます。"},
        {"The time unit is seconds.", "時間の単位は秒です。"},
        {"When -L is in effect, this can include symbolic links.",
         "-Lが有効なときは、これはシンボリックリンクを含めることができます。"},
        {"Actions have side effects.", "操作には副作用があります。"},
        {"The matching right curly bracket is positioned on the bottom line.",
         "一致する右波括弧は下部の行で配置されます。"},
        {"Each instance of this option increases the verbosity level by one.",
         "このオプションの各インスタンスは詳細度レベルを1ずつ増やします。"},
        {"You specify a rather complex mode string.", "かなり複雑なモード文字列を指定します。"},
        {"It will reset the value of the offending option.",
         "問題のオプションの値をリセットします。"},
        {"It tries to mimic the startup behavior of sh as closely as possible.",
         "shの起動の動作をできるだけ忠実に真似ようとします。"},
        {"The match is performed without regard to the case of alphabetic characters.",
         "一致はアルファベットの文字の場合に関係なく行われます。"},
        {"This version of ps follows the Linux usage.", "このpsのバージョンはLinuxの使い方に従います。"},
        {"Lines are sorted in alphabetical order.", "行はアルファベット順に並べ替えられます。"},
        // An argument or a name supplied is specified; what is assumed to be so is taken so.
        {"If GID is not supplied, NAME can be a user name.",
         "GIDが指定されていない場合、NAMEはユーザー名にすることができます。"},
        {"All packages assume that the users are present.",
         "すべてのパッケージはユーザーが存在すると想定します。"},
        {"Omitted digits are assumed to be leading zeros.", "省略された数字は先頭の0と見なされます。"},
        {"This option sets the number of retries to the given number.",
         "このオプションは、再試行の回数を指定された数に設定します。"},
        {"Multiple symbolic modes can be given, separated by commas.",
         "複数のシンボリックモードはコンマで区切って指定できます。"},
        {"If the desired user already exists, adduser returns a zero exit code.",
         "目的のユーザーがすでに存在する場合、adduserは0の終了コードを返します。"},
        {"Extract a particular field of an object.", "オブジェクトの特定のフィールドを取り出してください。"},
        {"You keep all notices intact.", "すべての通知をそのままに保持します。"},
        // (What is made available to someone is provided, 提供する; what a licence says must
        // be made available is made usable.)
        {"We make the source available to all users.",
         "すべてのユーザーにソースを提供します。"},
        {"This profile is made available by the consortium.",
         "このプロファイルはコンソーシアムで提供されます。"},
        {"The source code must also be made available in source form.",
         "ソースコードはソース形式でも利用できるようにしなければなりません。"},
        {"The packages available to all users are listed.",
         "すべてのユーザーに利用できるパッケージは一覧表示されます。"},
        {"These conditions apply to any software derived from the FreeType Project.",
         "これらの条件はFreeType Projectから派生しているソフトウェアに適用されます。"},
        {"The name is derived from the input file name.", "名前は入力ファイル名から得られます。"},
        {"Some additional messages have been marked for translation.",
         "いくつかの追加のメッセージが翻訳の対象としてマークされました。"},
        {"These restrictions translate to certain responsibilities for you.",
         "これらの制限はあなたにとって特定の責任になります。"},
        {"The following considerations are for informational purposes only.",
         "次の考慮事項は情報提供のみを目的としています。"},
        // Participles spelled like the base form; run is the verb of manuals, not a noun.
        {"By default, the pre-commit and commit-msg hooks are run.",
         "デフォルトでは、pre-commitとcommit-msgフックは実行されます。"},
        // (A form in -ing of a verb that doubles its last letter is that verb's -ing, here
        // in a headword of two words: "referring to".)
        {"The manual is referring to the file.", "マニュアルはファイルを参照しています。"},
        {"When run without arguments, it prints the version.",
         "引数なしで実行される場合は、バージョンを表示します。"},
        // (So does an it that does something after a phrase set first; one done to stays.)
        {"Unlike the original program, it can only display the files.",
         "元のプログラムとは異なり、ファイルだけを表示できます。"},
        {"In this case, it is not removed from the list.", "この場合、一覧から削除されません。"},
        {"The string will be split on whitespace.", "文字列は空白で分割されます。"},
        {"The counter is reset to zero.", "カウンターは0にリセットされます。"},
        {"The program has become slow.", "プログラムは遅くなりました。"},
        {"The test run failed.", "テスト実行は失敗しました。"},
        {"Numbers are output in hexadecimal.", "数は16進数で出力されます。"},
        // Windows with its capital is the system; windows are still ウィンドウ.
        {"The program runs on Windows.", "プログラムはWindowsで実行されます。"},
        {"Close all windows.", "すべてのウィンドウを閉じてください。"},
        {"The corruption has been related to a nearly full partition.",
         "破損はほぼいっぱいのパーティションに関連しました。"},
        // Words of the manuals of mount, ld and nm; a call in a manual is 呼び出し, in mail 電話.
        {"A disadvantage is that the order of the mount operations is undefined.",
         "欠点は、マウント操作の順序が未定義であることです。"},
        {"The call to the function returns the string.", "関数への呼び出しは文字列を返します。"},
        {"Thank you for your call.", "電話をありがとうございます。"},
        {"Changes added to the index are recorded.", "インデックスに追加される変更は記録されます。"},
        {"It can be used to work around incorrect relocations.",
         "それを使って、正しくない再配置を回避できます。"},
        {"Aside from its flexibility, the GNU linker is more helpful than other linkers.",
         "その柔軟性のほかに、GNUリンカは他のリンカより役に立ちます。"},
        {"Consider using the -f option.", "-fオプションを使うことを検討してください。"},
        {"Requires a curses library.", "cursesライブラリが必要です。"},
        {"Take note of the information about copyright assignment.",
         "著作権の譲渡についての情報に注意してください。"},
        {"You can install gdb anywhere; it has no hardwired paths.",
         "gdbをどこでもインストールできます。それには固定のパスがありません。"},
        {"TeX is a typesetting program.", "TeXは組版プログラムです。"},
        // be unable to: cannot (起動できません).
        {"The system is unable to boot.", "システムは起動できません。"},
        {"If the program is unable to open the file, it exits.",
         "プログラムがファイルを開くことができない場合は、終了します。"},
        {"We were unable to reproduce the bug.", "バグを再現できませんでした。"},
        // A participle denied after a subordinator.
        {"If not given, the current working directory is assumed.",
         "指定されていない場合は、現在の作業ディレクトリは想定されます。"},
        {"If not specified, the default is used.", "指定されていない場合は、デフォルトは使われます。"},
        {"This behavior is undocumented.", "この動作は文書化されていません。"},
        // nothing as the object denies the verb.
        {"This modifier does nothing.", "この修飾子は何もしません。"},
        // What a program prints is output; pages, documents and copies are printed on paper.
        {"Print this document.", "この文書を印刷してください。"},
        {"Any character may be included.", "任意の文字は含まれることがあります。"},
        {"Each statement in the script is executed.", "スクリプトの各文は実行されます。"},
        {"The expression evaluates to true.", "式はtrueに評価されます。"},
        // Words of the manuals of gpg, ssh-keygen, passwd and fakeroot.
        {"As the name implies, this option is for experts only.",
         "名前が示すとおり、このオプションは専門家だけのためのものです。"},
        {"Fakeroot will behave in odd ways.", "fakerootは奇妙な方法で動作します。"},
        {"This is equivalent to the -I option.", "これは-Iオプションと同等です。"},
        {"The result is identical to the input.", "結果は入力と同一です。"},
        // Words of release notes of binutils and bison.
        {"Add support for the LoongArch instruction set.",
         "LoongArch命令セットのサポートを追加してください。"},
        {"Check for read errors when closing files.",
         "ファイルを閉じるときに、読み取りエラーを確認してください。"},
        {"Disassembly will continue from this symbol.", "逆アセンブルはこのシンボルから続行します。"},
        // attempt to: what one sets out to do (しようとする); try + -ing: doing it to see
        // (してみる); intend to of the reader: what one means to do (するつもりがある).
        {"The program will attempt to open the file.", "プログラムはファイルを開こうとします。"},
        {"Try restarting the program.", "プログラムを再起動してみてください。"},
        {"If you intend to build the package, read the manual.",
         "パッケージをビルドするつもりがある場合は、マニュアルを読んでください。"},
        // seem/appear to: what looks so (ようです); tend to: what is apt to happen.
        {"The correctness seems to outweigh the performance cost.",
         "正しさは性能上のコストを上回るようです。"},
        {"It appears to be a bug.", "それはバグのようです。"},
        {"The system seems to be stable.", "システムは安定しているようです。"},
        {"The program does not seem to work.", "プログラムは動作しないようです。"},
        {"This tends to happen on slow systems.", "これは遅いシステムで起こる傾向があります。"},
        {"A message appears to the user.", "メッセージがユーザーに表示されます。"},
        {"This setting is designed to improve the compression ratio.",
         "この設定は圧縮率を向上させるように設計されています。"},
        {"The script is meant to be run by cron.", "スクリプトはcronによって実行されるように意図しています。"},
        // It is necessary to + a verb: the need of the act.
        {"It is necessary to restart the service.", "サービスを再起動する必要があります。"},
        {"It is not necessary to restart the service.", "サービスを再起動する必要はありません。"},
        // An option's description without "It is".
        {"Same as -v.", "-vと同じです。"},
        {"Equivalent to --all.", "--allと同等です。"},
        {"Useful for debugging.", "デバッグに役立ちます。"},
        {"Interpret PATTERNS as fixed strings, not regular expressions.",
         "正規表現ではなく、PATTERNSを固定文字列として解釈します。"},
        {"Compression is always performed, even if the compressed file is slightly larger than the original.",
         "圧縮ファイルが元のものより少し大きくても、圧縮は常に行われます。"},
        {"It will be supported for compression and decompression in the future.",
         "それは圧縮と展開で将来サポートされる予定です。"},
        {"These variables are ignored for non-root users.",
         "これらの変数はroot以外のユーザーで無視されます。"},
        // Through a means is を通じて, through a place を通って; what is passed is handed on.
        {"The data is passed through a pipe.", "データはパイプを通じて渡されます。"},
        {"Go through the door.", "ドアを通って行ってください。"},
        {"This will limit the usefulness of this option.", "これはこのオプションの有用性を制限します。"},
        // (What the running prose of software uses is 使う; a short text keeps 使用する.)
        {"If it is necessary to change the file, use the editor.",
         "ファイルを変更する必要がある場合は、エディターを使ってください。"},
        {"Use the editor.", "エディターを使用してください。"},
        {"All odd numbers are printed.", "すべての奇数は表示されます。"},
        {"As a last resort the native locale system is used.",
         "ネイティブのロケールシステムは最後の手段として使われます。"},
        {"Do not open the cover while the printer is printing.",
         "プリンターが印刷している間、カバーを開けないでください。"},
        {"When used with -n, it prints nothing.", "-nと一緒に使われる場合は、何も出力しません。"},
        {"It works around relocations against protected data symbols.",
         "保護されたデータシンボルに対して再配置を回避します。"},
        {"This option has no use any longer.", "このオプションには使用がもうありません。"},
        {"You need to run debian-installer in expert mode.",
         "debian-installerをエキスパートモードで実行する必要があります。"},
        // Degree words before an adjective; one before a comparative says no もっと.
        {"The program exits cleanly.", "プログラムは正常に終了します。"},
        {"The new version is slightly faster.", "新しいバージョンは少し速いです。"},
        {"The new version is faster.", "新しいバージョンはより速いです。"},
        {"The new version is a little more robust.", "新しいバージョンは少し堅牢です。"},
        {"The new version is much more robust.", "新しいバージョンははるかに堅牢です。"},
        {"This style is a little more foolproof.", "この形式は少し確実です。"},
        // (a superlative before a noun in -ing and its relative clause describes that noun)
        {"Use the lowest setting that works.", "動作する最低の設定を使用してください。"},
        {"The options are deliberately very similar to those of gzip.",
         "オプションはgzipのものに意図的に非常に似ています。"},
        {"The program will decline to write compressed output to a terminal.",
         "プログラムは、圧縮された出力を端末に書き込むことを拒否します。"},
        {"Errors were encountered.", "エラーは検出されました。"},
        {"As with compression, the input is read from standard input.",
         "圧縮と同様に、入力は標準入力から読み込まれます。"},
        {"xz does not support access control lists or extended attributes yet.",
         "xzはアクセス制御リストや拡張属性をまだサポートしていません。"},
        // (a participle alone is said as one, before a noun and after be)
        {"The file is extended and the extended part is empty.",
         "ファイルは拡張され、拡張された部分は空です。"},
        // (verbs of a version control system's advice)
        {"You can discard the commits by switching back to a branch.",
         "ブランチに戻ることでコミットを破棄できます。"},
        {"This change impacts performance.", "この変更は性能に影響します。"},
        {"You can look around.", "見て回ることができます。"},
        // (the process, user or shell that calls, and a calling convention; a sentence opening
        // on calling is the act)
        {"The calling process has a negative nice value.", "呼び出し元のプロセスには負のnice値があります。"},
        {"The calling convention is a set of assumptions.", "呼び出し規約は仮定の集合です。"},
        // (a time of a program's life, said with に, whether written apart or hyphenated)
        {"At run time, the dynamic linker determines the ABI version.",
         "実行時に、動的リンカーはABIのバージョンを決定します。"},
        {"The file is renamed at run-time.", "ファイルは実行時に名前を変更されます。"},
        {"This is not desirable for log rotation.", "これはログローテーションに望ましくありません。"},
        // (a test, a calculation or an attempt made is carried out, 行う, also in the passive)
        {"The test isn't made.", "テストは行われません。"},
        {"The program makes an attempt.", "プログラムは試行を行います。"},
        {"The compiler makes assumptions about the arguments.", "コンパイラは引数について仮定を置きます。"},
        {"The program assembles a small object on a non-executable heap.",
         "プログラムは実行不可能なヒープで小さなオブジェクトを組み立てます。"},
        {"The name is assumed to be a literal filename.", "名前は文字どおりのファイル名と見なされます。"},
        // (phrases of a price paid and of a case, as the prepositions they are)
        {"Larger buffers require fewer round trips at the cost of higher memory consumption.",
         "より大きなバッファはより高いメモリ消費と引き換えにより少ない往復が必要です。"},
        {"In the event of a crash, the data is lost.", "クラッシュの場合は、データは失われます。"},
        {"The registers are saved on entry to the program.", "レジスタはプログラムに入るときに保存されます。"},
        {"It displays a shortened form of the output.", "出力の短縮された形式を表示します。"},
        // (an act named by its noun takes the program or the person doing it after by, による;
        // a name or a lock after by is the means, で)
        {"This prevents their interpretation by the shell.", "これはシェルによるそれらの解釈を防ぎます。"},
        {"Select the configuration by the name.", "名前で設定を選択してください。"},
        {"Calling git stash without any arguments is equivalent to git stash push.",
         "引数のないgit stashを呼び出すことは、git stash pushと同等です。"},
        // Verbs whose Japanese takes the thing with に; yet before an adjective.
        {"Install a package even if it fails the check.",
         "それがチェックに失敗しても、パッケージをインストールしてください。"},
        {"If you encounter problems, report them.", "問題に遭遇した場合は、報告してください。"},
        {"The tests are not yet complete.", "テストはまだ完了していません。"},
        {"Please report it privately.", "それを非公開で報告してください。"},
        {"These bindings have varying levels of completeness.",
         "これらのバインディングには完全性のさまざまなレベルがあります。"},
        // Feel free to (自由に…してください), a notice of "be warned that", not likely to.
        {"Feel free to ask questions on the mailing list.",
         "メーリングリストで質問を自由に尋ねてください。"},
        {"The file is overwritten, but be warned that the backup is kept.",
         "ファイルは上書きされますが、バックアップは保持されることに注意してください。"},
        {"If you want to change it, feel free, but be warned that the format is not documented.",
         "それを変更したい場合は、ご自由にどうぞ。ただし、形式は文書化されていないことに注意してください。"},
        // "the same as if" or "as when" a clause: the case compared with (場合と, ときと).
        {"The behavior is the same as if the option was specified.",
         "動作は、オプションが指定された場合と同じです。"},
        {"The result is the same as when the file is copied.",
         "結果は、ファイルがコピーされるときと同じです。"},
        // Stay and an adjective: the state a thing is left in, not a request after it.
        {"The file stays open until the program exits.",
         "ファイルは、プログラムが終了するまで開いたままです。"},
        // "until after" a thing: up to the time after it (…の後まで).
        {"The files are not removed until after the update.",
         "ファイルは更新の後まで削除されません。"},
        // ", which" and an adverb or a phrase before its verb: still the relative's own.
        {"This file should contain a single integer, which at the moment should be 0.",
         "このファイルは、現時点では0であるべき1つの整数を含むはずです。"},
        {"The program reads the file, which by default is hidden.",
         "プログラムはデフォルトでは隠されているファイルを読み込みます。"},
        {"Errors are now not likely to happen.", "エラーは今起こる可能性は低いです。"},
        // (what seems to have been done is past, the seeming present: 削除されたようです)
        {"The file seems to have been deleted.", "ファイルは削除されたようです。"},
        // "be about to": what comes next (ところです); "had better": advice (ほうがよい).
        {"The file is about to be deleted.", "ファイルは削除されるところです。"},
        {"You had better back up your data first.",
         "まずデータをバックアップするほうがよいです。"},
        // "used to" after the subject opening a sentence: what was so before (以前は…でした);
        // a participle before a verb of the sentence keeps its purpose.
        {"This option used to be the default.", "このオプションは以前はデフォルトでした。"},
        {"The tool used to build the package is gcc.",
         "パッケージをビルドするために使われるツールはGCCです。"},
        // A now in a statement of the present says what has come to be so.
        {"The program now supports long options.",
         "プログラムは長いオプションをサポートするようになりました。"},
        {"You can now copy the file.", "ファイルをコピーできるようになりました。"},
        // (So in a clause joined to the next, and before the verb whose subject is an act.)
        {"The program now reads the file and the output is faster.",
         "プログラムはファイルを読み込むようになり、出力はより速いです。"},
        {"Building the program now requires a C99 compiler.",
         "プログラムをビルドするには、C99コンパイラが必要になりました。"},
        {"Copying or moving a file now keeps its times.",
         "ファイルをコピーまたは移動すると、その時間を保持するようになりました。"},
        // (a passive said as the state it leaves comes to be that state)
        {"zlib compression is now enabled by default.", "zlib圧縮はデフォルトで有効になりました。"},
        {"The option is now disabled.", "オプションは無効になりました。"},
        // "no longer" with what a thing does: the act it has stopped (必要としなくなりました);
        // what is done to it, and a state, keep もう.
        {"The program no longer requires the old library.",
         "プログラムは古いライブラリを必要としなくなりました。"},
        {"The old library is no longer required.", "古いライブラリはもう必要ありません。"},
        {"The archive no longer contains the old library.",
         "アーカイブには古いライブラリがもう含まれていません。"},
        {"Now click OK.", "今OKをクリックしてください。"},
        // could be + a quality is what may be so; could with a passive stays can's past.
        {"The conversion could be inaccurate.", "変換は不正確かもしれません。"},
        // (What a command named in small letters may do happens now and then, as a thing's
        // does: 待つことがあります; a person's may stays a guess.)
        {"Note that killall may wait for the process.",
         "killallはプロセスを待つことがあることに注意してください。"},
        {"The fuser command never kills itself, but killall may kill other processes.",
         "fuserコマンドは自分自身を強制終了することはありませんが、killallは他のプロセスを強制終了することがあります。"},
        {"The file could not be opened.", "ファイルは開けませんでした。"},
        // (What can be done to a thing is the act, even where the participle is an adjective
        // too: 無効にできます, not 無効であることができます.)
        {"Buffering can be disabled with this option.",
         "バッファリングはこのオプションで無効にできます。"},
        // (A switch that is set comes to be so, 無効になっている; set by someone named, it is
        // set, 有効にされている.)
        {"The short option is enabled to avoid confusion.",
         "短いオプションは混乱を避けるために有効になっています。"},
        {"If the terminal is enabled, the program waits.",
         "端末が有効になっている場合、プログラムは待ちます。"},
        {"The option is enabled by the administrator.",
         "オプションは管理者によって有効にされています。"},
        {"Clear the ring buffer.", "リングバッファを消去してください。"},
        {"The blocks are written back to the disk.", "ブロックはディスクに書き戻されます。"},
        {"The option may not be given at the same time as the -z option.",
         "オプションは-zオプションと同時に指定できません。"},
        {"This avoids a certain amount of disk I/O.", "これにより、ある程度のディスクI/Oが避けられます。"},
        // A for-phrase right after the object says whose it is; a purpose keeps のために.
        {"That package also contains the full changelog for debconf.",
         "そのパッケージには、debconfの完全な変更履歴も含まれています。"},
        {"Specify the location for temporary files.", "一時ファイルの場所を指定します。"},
        // (so after the verb's object or a phrase's, for a part or a property of a thing;
        // what is used for a thing, or a thing to be done, stays the verb's)
        {"The Release file is signed by the archive key for this release.",
         "Releaseファイルは、このリリースのアーカイブ鍵で署名されます。"},
        {"The package is in the repository for freedesktop.org.",
         "パッケージはfreedesktop.orgのリポジトリにあります。"},
        {"It compiles a version with fixed parameters for the algorithm.",
         "アルゴリズムの固定されたパラメーターでバージョンをコンパイルします。"},
        {"Use the JSON format for the default output.", "デフォルトの出力にJSON形式を使ってください。"},
        {"You want a home directory for a system account to be created.",
         "システムアカウントが作成されるためにホームディレクトリが欲しいです。"},
        // (so after things listed, whose all of them are)
        {"The section contains notices and additional terms for the components.",
         "セクションには、コンポーネントの通知と追加の条件が含まれています。"},
        // A noun's "for" and things picked out by a determiner or in the plural is whose
        // the noun is; the programs or people it is made for keep のための.
        {"hwclock is an administration tool for the time clocks.", "hwclockは時計の管理ツールです。"},
        {"The initial permissions for the terminal are set by login.",
         "端末の初期の権限はログインで設定されます。"},
        {"The files are cache files for applications.",
         "ファイルはアプリケーションのためのキャッシュファイルです。"},
        // (things named with a determiner are whose it is, whatever act their noun names;
        // a person stays the one it is done for)
        {"The package provides lists of code-names for the supported distributions.",
         "パッケージはサポートされているディストリビューションのコードネームの一覧を提供します。"},
        {"You can echo messages for the user.", "ユーザー向けにメッセージを出力できます。"},
        // (what is made for people is theirs to use, 用に; a thing meant for them is aimed at
        // them, 向けの, also after a noun that takes its "for" as its own; the latter is no
        // person)
        {"A group will be created for the new user.", "グループが新規ユーザー用に作成されます。"},
        {"It provides documentation for developers.", "開発者向けの説明書を提供します。"},
        {"Support for the latter will be removed.", "後者のサポートは削除されます。"},
        {"Debian reserves that range for future use.",
         "Debianは将来の使用のためにその範囲を予約します。"},
        {"Check the log file for error messages.",
         "エラーメッセージがないかログファイルを確認してください。"},
        // A thing a verb's "for" names is what the act is done to or holds for (に対して);
        // an act or an end keeps のために, and so does what is made or set up for a thing.
        {"The removal is performed only for the specified resource types.",
         "削除は指定されたリソースの種類に対してのみ行われます。"},
        {"This option only works for regular files.",
         "このオプションは通常ファイルに対してのみ動作します。"},
        // (those a leave or an advice holds for, には)
        {"This class is not permitted for an ordinary user.",
         "このクラスは一般ユーザーには許可されていません。"},
        {"This option is recommended for large files.", "このオプションは大きなファイルには推奨されます。"},
        {"The size parameter is retained for backwards compatibility.",
         "サイズパラメーターは後方互換性のために保持されます。"},
        // (an act named alone is the end; with a determiner or in the plural, a thing)
        {"The files are kept for installation.", "ファイルはインストールのために保持されます。"},
        {"Forward dependencies must be satisfied for a package.",
         "順依存関係はパッケージに対して満たさなければなりません。"},
        {"The user is prompted for a comment.", "ユーザーはコメントを促されます。"},
        // (a for-phrase opening the main clause after a subordinate one and its comma sets
        // the scene, as at the start of the sentence)
        {"Since it is not possible, for V3 keys this should be the 8-digit keyid only.",
         "可能ではないので、V3鍵については、これは8桁の鍵IDだけであるべきです。"},
        // (a singular object in a container is the one it holds, not where the act is)
        {"Earlier versions will stop after decompressing the first file in the stream.",
         "以前のバージョンは、ストリーム内の最初のファイルを展開した後で停止します。"},
        // (after be and an adverb, the phrase describes the noun said to be)
        {"This file is not a candidate for backup.",
         "このファイルはバックアップの候補ではありません。"},
        // (how long it lasts: の間, an amount of time だけ; set phrases of time as the
        // dictionary has them)
        {"We will maintain it for the foreseeable future.", "それを当面の間保守します。"},
        {"Wait for a while.", "しばらく待ってください。"},
        {"The server ran for a long period.", "サーバーは長い期間中実行しました。"},
        {"Pause for the amount of time specified by the argument.",
         "引数で指定された時間の量だけ一時停止してください。"},
        {"The toolkit was developed for the GNOME Project.",
         "ツールキットはGNOME Projectのために開発されました。"},
        {"Each directory is scanned for font files.",
         "各ディレクトリはフォントファイルがないかスキャンされます。"},
        {"When aiming for the highest compression ratio, the encoder uses a lot of memory.",
         "最高の圧縮率を目指すとき、エンコーダーは多くのメモリを使います。"},
        {"We refer to the manual page for further details.",
         "詳細についてはマニュアルページを参照します。"},
        {"See the file INSTALL for installation instructions.",
         "インストール手順についてはINSTALLファイルを参照してください。"},
        // A when-clause written after its main clause says when it holds (とき).
        {"The service starts automatically when the system boots.",
         "システムが起動するとき、サービスは自動的に開始します。"},
        {"Be aware that conversion to the local time could be inaccurate.",
         "ローカル時刻への変換は不正確かもしれないことに注意してください。"},
        {"The option is only used for debugging.", "オプションはデバッグにのみ使われます。"},
        // A noun that is also a verb before an adverb and a verb in -s ends the subject.
        {"If the input file already exists, an error is displayed.",
         "入力ファイルがすでに存在する場合は、エラーが表示されます。"},
        {"The users already file bugs.", "ユーザーはすでにバグを報告します。"},
        {"The encoder competes with bzip2 in compression speed.",
         "エンコーダーは圧縮速度でbzip2に匹敵します。"},
        // "is left" + a state or a place is what is left so (残される); left before a noun
        // is the side.
        {"The file is left on the disk.", "ファイルはディスクに残されます。"},
        {"The file is left unchanged.", "ファイルは未変更に残されます。"},
        {"Output only the left column.", "左の列だけを出力します。"},
        {"The requested feature is supported.", "要求された機能はサポートされています。"},
        {"Use curl to download the file.", "ファイルをダウンロードするには、curlを使用してください。"},
        {"Passing this option is generally not required.",
         "このオプションを渡すことは一般に必要ありません。"},
        {"Time passes quickly.", "時間は速く経ちます。"},
        // A manual's writing is 書き込み and what it orders is put in order; elsewhere
        // 書面 and 注文する.
        {"The --foo option shows the units that are ordered before the unit.",
         "--fooオプションは、ユニットの前に順序付けられるユニットを表示します。"},
        {"I ordered a book last week.", "私は先週本を注文しました。"},
        // A singular noun and a last word in -s make a sentence; a title stays a title.
        {"The program works.", "プログラムは動作します。"},
        // get and a participle are a passive; get and an object is what one gets.
        {"The option gets ignored.", "オプションは無視されます。"},
        {"The file got deleted by accident.", "ファイルは事故で削除されました。"},
        {"The user gets the file.", "ユーザーはファイルを取得します。"},
        // "Not all ..." denies that it holds of every one (わけではありません).
        {"Not all flags are supported by all file systems.",
         "すべてのフラグがすべてのファイルシステムでサポートされるわけではありません。"},
        {"Not every option works on every system.",
         "すべてのオプションがすべてのシステムで動作するわけではありません。"},
        // (", so" after it: the reason for what follows, わけではないので、)
        {"Not all flags are supported by all file systems, so some values might be zero.",
         "すべてのフラグがすべてのファイルシステムでサポートされるわけではないので、一部の値は0"
         "かもしれません。"},
        // (so inside "Note that ...")
        {"Note that not all files are copied.",
         "すべてのファイルがコピーされるわけではないことに注意してください。"},
        // An adverb between "to" and its verb is the verb's.
        {"This makes it possible to efficiently authenticate the file.",
         "これにより、ファイルを効率的に認証できるようになります。"},
        {"The program tries to quickly find the file.",
         "プログラムはファイルを速く見つけようとします。"},
        {"The release notes.", "リリースノート。"},
        {"Use the --foo option without writing to the disk.",
         "ディスクに書き込まずに--fooオプションを使ってください。"},
        {"This permission must be given in writing.", "この権限は書面で与えなければなりません。"},
        // ", so" before an instruction; the person asked takes に.
        {"The file may be overwritten, so make a backup first.",
         "ファイルは上書きされることがあるので、まずバックアップを作成してください。"},
        {"If in doubt, ask the administrator.", "疑わしい場合は、管理者に尋ねてください。"},
        {"Ask questions on the mailing list.", "メーリングリストで質問を尋ねてください。"},
        {"Ask the user for confirmation before killing a process.",
         "プロセスを強制終了する前に、確認をユーザーに求めてください。"},
        {"Note also that the file is overwritten.",
         "また、ファイルは上書きされることに注意してください。"},
        {"The tests are run one at a time.", "テストは1つずつ実行されます。"},
        // A read and a write are the acts on a file, nouns after a determiner.
        {"A read from this file returns uncompressed data.",
         "このファイルからの読み込みは圧縮されていないデータを返します。"},
        {"The program reads the file and writes the output.",
         "プログラムはファイルを読み込み、出力を書き込みます。"},
        {"The default is used, if present.", "存在する場合は、デフォルトは使われます。"},
        {"Use the cache if available.", "利用可能な場合はキャッシュを使用してください。"},
        // Words of release notes.
        {"The complementary -z option was added.", "補完的な-zオプションは追加されました。"},
        {"Avoid fragmented files.", "断片化したファイルを避けてください。"},
        {"If --cacert is provided several times, the last set value will be used.",
         "--cacertが複数回提供された場合は、最後に設定された値が使われます。"},
        // What one speaks of or reports on is spoken of; a phrase after the object keeps its
        // own particle.
        {"The manual speaks of several options.",
         "マニュアルはいくつかのオプションについて話します。"},
        {"This chapter reports on the results.", "この章は結果について報告します。"},
        {"Report bugs on the mailing list.", "メーリングリストでバグを報告してください。"},
        // The unit a noun is counted by (あたりの); a verb's keeps につき.
        {"The cost per user is low.", "ユーザーあたりの費用は少ないです。"},
        {"The program sends ten packets per second.",
         "プログラムは1秒につき10個のパケットを送ります。"},
        // An owner standing alone stands for what it owns (のもの), the name as written.
        {"The copyright is Eric Young's.", "著作権はEric Youngのものです。"},
        // Senses by the object, the subject or the kind of sentence: what a manual uses (使う),
        // what follows a letter (に続く), what a thing ensures (保証する) and what the reader is
        // to ensure (確認する), accepted values (受け付ける), what is thanked for (に感謝する).
        {"Use the -f option to overwrite the file.",
         "ファイルを上書きするには、-fオプションを使ってください。"},
        {"The argument must follow the option letter.",
         "引数はオプションの文字の後に続かなければなりません。"},
        {"This ensures that the files are readable.",
         "これにより、ファイルが読み取り可能であることが保証されます。"},
        // What "this" opening a sentence does to a thing is what it brings about, said of the
        // thing (削除されます); what is raised rises (向上する); a program told does the act; one
        // allowed is whoever does it; what this keeps from happening keeps its subject. So does
        // an act as the subject, said as the condition (…を渡すと、…が削除されます), and a
        // quantity that grows grows itself (増加します).
        {"This also recalculates the totals.", "これにより、合計も再計算されます。"},
        {"This should improve performance.", "これにより、性能が向上するはずです。"},
        {"Setting a higher value increases the verbosity.",
         "より高い値を設定すると、詳細度が増えます。"},
        // (what is raised or lowered is raised, 増やされる; what lessens by itself, 減る)
        {"The number of files is increased.", "ファイルの数は増やされます。"},
        {"The size decreases when the file is compressed.",
         "ファイルが圧縮されたとき、サイズは減ります。"},
        {"This tells the compiler to print the line.", "これにより、コンパイラは行を出力します。"},
        {"This allows one to process the files.", "これにより、ファイルを処理できます。"},
        {"This prevents problems.", "これは問題を防ぎます。"},
        // A for-phrase opening the sentence, its comma left out or before an instruction, says
        // what the rest is about (については), the systems or builds it holds in with では.
        {"For most systems the default is fine.", "ほとんどのシステムでは、デフォルトは良いです。"},
        {"For other tools you may want to read the manual.",
         "他のツールについては、マニュアルを読むとよいでしょう。"},
        {"For bug reports, please include enough information.",
         "バグ報告については、十分な情報を含めてください。"},
        // What one strives to do, what a thing is changed or simplified to do and what is not
        // to be done are aimed at, ように (not ために).
        {"You need to modify the script to invoke the compiler.",
         "コンパイラを呼び出すようにスクリプトを変更する必要があります。"},
        {"Be careful not to delete the file.", "ファイルを削除しないように、注意してください。"},
        {"The tool tries not to delete files.", "ツールはファイルを削除しないようにします。"},
        // What a thing or the reader needs to do something is what the act takes (ビルドするには、);
        // the writers' own need keeps its purpose.
        {"Binutils now requires a C99 compiler to build.",
         "Binutilsはビルドするには、C99コンパイラが必要になりました。"},
        {"You need a compiler to build the program.", "プログラムをビルドするには、コンパイラが必要です。"},
        {"We need a compiler to build the program.", "プログラムをビルドするためにコンパイラが必要です。"},
        // What a thing aims to do is its aim (解決することを目指します); what it helps to do it
        // is of use for (説明するのに役立ちます).
        {"The system aims to solve this problem.", "システムはこの問題を解決することを目指します。"},
        {"The program helps to configure compiler flags.",
         "プログラムはコンパイラフラグを設定するのに役立ちます。"},
        // The systems or platforms a thing holds on are where it happens (ファイルシステムで) or
        // what it is made for (プラットフォーム向けの); what a thing is checked for is what may be
        // in it (エラーメッセージがないか); hence before the verb is the result (そのため).
        {"The program may loop forever for certain file systems.",
         "プログラムは特定のファイルシステムで無限にループすることがあります。"},
        {"It hence contains all keys.", "そのため、すべてのキーが含まれています。"},
        {"The file is therefore always created in the current directory.",
         "したがって、ファイルは常に現在のディレクトリに作成されます。"},
        // "whereas" sets a clause against the other: after it as が, before it のに対し.
        {"The first form copies a single file, whereas the second form copies several files "
         "into a directory.",
         "最初の形式は1つのファイルをコピーしますが、2番目の形式はいくつかのファイルをディレクトリにコピーします。"},
        {"Whereas the first form copies a file, the second form copies a directory.",
         "最初の形式がファイルをコピーするのに対し、2番目の形式はディレクトリをコピーします。"},
        // A quality of use or need, or a use, holds in the case a when-clause after it names
        // (場合に); what happens when another thing does keeps its time (ときに).
        {"This is required when the argument contains any special character.",
         "これは、引数に特殊文字が含まれている場合に必要です。"},
        {"The file is copied when the program starts.",
         "ファイルは、プログラムが起動するときにコピーされます。"},
        {"Ensure that the cable is connected.", "ケーブルが接続されていることを確認してください。"},
        {"The command accepts a decimal value.", "コマンドは10進数の値を受け付けます。"},
        {"We appreciate your patience.", "辛抱に感謝します。"},
        {"The changes are attributed in the log.", "変更はログに記録されています。"},
        {"Turn off compression to gain performance.", "性能を上げるには、圧縮をオフにしてください。"},
        // Set phrases of manuals; "as well" after a phrase takes its particle as も does.
        {"The program prints the list as well.", "プログラムは一覧も表示します。"},
        {"Restart the service as necessary.", "サービスを必要に応じて再起動してください。"},
        {"Any other characters may be escaped, as desired.",
         "必要に応じて、それ以外の文字はエスケープすることができます。"},
        {"The program uses too much memory.", "プログラムは多すぎるメモリを使用します。"},
        {"Leave out the file.", "ファイルを省いてください。"},
        {"You can cancel the job at any time.", "いつでも仕事をキャンセルできます。"},
        {"Keep a copy just in case.", "コピーを念のため保持してください。"},
        {"Two bugs have been fixed to date.", "2つのバグがこれまでに修正されました。"},
        {"The program works out of the box.", "プログラムはそのままで動作します。"},
        {"In either case, the file is removed.", "どちらの場合も、ファイルは削除されます。"},
        {"Use the new format wherever possible.", "新しい形式を可能な限り使用してください。"},
        // After a noun is a point in time or place (再起動の後に); after an act stays 後で.
        {"Changes take effect after a restart.", "変更は再起動の後に有効になります。"},
        {"Press ENTER after typing the name.", "名前を入力した後で、ENTERを押してください。"},
        // What a container of software holds (アーカイブ内の); a licence's useful is 有用.
        {"The number of files in the archive is limited.", "アーカイブ内のファイルの数は制限されています。"},
        // Words of manual pages of ssh, mount, swapon and zip.
        {"Cookies are a mechanism for maintaining server-side state.",
         "クッキーはサーバー側状態を保守するための仕組みです。"},
        {"Show backing files of one or more units.",
         "1つ以上のユニットのバッキングファイルを表示します。"},
        {"Except for the root file system, this happens automatically.",
         "ルートファイルシステムを除いて、これは自動的に起こります。"},
        // What was done to a thing of software, before its noun (キャッシュされたファイル).
        {"The cached files are removed.", "キャッシュされたファイルは削除されます。"},
        {"The program saves and optionally compresses old copies of files.",
         "プログラムはファイルの古いコピーを保存し、必要に応じて圧縮します。"},
        {"The program uses a large amount of memory.", "プログラムは大量のメモリを使用します。"},
        // What a thing requires is what it needs (が必要です); not needed stays 必要としない.
        {"GDB requires a C++11 compiler.", "GDBはC++11コンパイラが必要です。"},
        {"The operations that require root privileges succeed.",
         "root権限が必要な操作は成功します。"},
        {"The program does not require root privileges.", "プログラムはroot権限を必要としません。"},
        {"Which commit introduced the bug?", "どのコミットがバグを持ち込みましたか。"},
        {"If the target file already exists, an error is displayed.",
         "対象のファイルがすでに存在する場合は、エラーが表示されます。"},
        // A conflict of a manual is 競合 (a licence's stays 抵触).
        {"Applying the state can fail with conflicts.",
         "状態の適用は競合で失敗することがあります。"},
        // A participle before its noun takes the verb's sense for that noun as object.
        {"The only accepted value is bits.", "受け付けられる唯一の値はビットです。"},
        {"The server sends a response to the request.", "サーバーは要求に対する応答を送ります。"},
        // What starts to be done: the act's stem and 始める, as 続ける for what goes on.
        {"The program begins reading the file.", "プログラムはファイルを読み込み始めます。"},
        {"The shells start to use it.", "シェルはそれを使用し始めます。"},
        // A family of a manual's sentence is a kind of address or protocol (ファミリー).
        {"The option sets the address family.", "オプションはアドレスファミリーを設定します。"},
        {"My family lives in Tokyo.", "私の家族は東京に住んでいます。"},
        {"Do not update inode access times on this filesystem.",
         "このファイルシステムでinodeアクセス時刻を更新しないでください。"},
        // What a thing remains with takes に before any adverb (著作権者に常に帰属する).
        {"The copyright shall at all times remain with the author.",
         "著作権は作者に常に帰属するものとします。"},
        // What occurs in a text appears there (現れる); variables are substituted (置換される).
        {"The string may occur more than once.", "文字列は複数回現れることがあります。"},
        {"All variable references are substituted.", "すべての変数参照は置換されます。"},
        {"We will ship the product tomorrow.", "明日製品を発送します。"},
        // Where one types or enters a thing is where it goes (フィールドに入力する).
        {"Enter the password in the field.", "フィールドにパスワードを入力してください。"},
        {"Files are run in the lexical sort order of their names.",
         "ファイルはその名前の辞書順で実行されます。"},
        {"This is probably a better way.", "これはおそらくより良い方法です。"},
        {"This is a symptom of a hardware problem.", "これはハードウェアの問題の症状です。"},
        {"The old format became popular.", "古い形式は普及しました。"},
        // What any one of a kind does or can do is the topic (ユーザーは); what appears is news.
        {"A user can change the file.", "ユーザーはファイルを変更できます。"},
        {"A dialog box appears.", "ダイアログボックスが表示されます。"},
        // (so is what one of a kind is, the thing named with "the"; one found so is news)
        {"An archive is the result of the command.", "アーカイブはコマンドの結果です。"},
        {"A newer version is available.", "より新しいバージョンが利用できます。"},
        {"A misspelled subcommand makes an unwanted stash entry.",
         "綴りを誤ったサブコマンドは不要なスタッシュ項目を作ります。"},
        {"CMake is supported on a best-effort basis.", "CMakeはベストエフォートでサポートされています。"},
        // Characters a program translates are converted (変換する).
        {"The program translates unprintable characters to their octal representation.",
         "プログラムは印字不可能な文字をその8進表現に変換します。"},
        // "then" before what follows is the next step; closing the clause, that time.
        {"The selected changes are then rolled back.", "選択した変更はその後元に戻されます。"},
        {"I was busy then.", "私はその時忙しかったです。"},
        // A program run by subcommands keeps them as written with its name.
        {"Call git reset and git stash drop manually.",
         "git resetとgit stash dropを手動で呼び出してください。"},
        // A name no dictionary knows in a sentence of software names a program, kept as
        // written (a person's stays in katakana elsewhere); so is a capitalised common word
        // beside a name in mixed case or before capitals.
        {"Bazel is the build system.", "Bazelはビルドシステムです。"},
        {"Cornichon generates stub code for GoogleTest.",
         "CornichonはGoogleTestのスタブコードを生成します。"},
        {"GTest Runner is a test runner.", "GTest Runnerはテストランナーです。"},
        {"Mitchell reads a book.", "ミッチェルは本を読みます。"},
        // ... and beside a word of computing; alone inside running prose a capitalised common
        // word names a program or a section, but not a language, nor a licence's defined term.
        {"Memcheck reports memory errors.", "Memcheckはメモリエラーを報告します。"},
        {"Antiword does not run any Word macros.", "AntiwordはWordマクロを実行しません。"},
        {"The document was saved by a version of Word.", "文書はWordのバージョンで保存されました。"},
        {"See the section Bugs.", "セクションBugsを見てください。"},
        {"Convert the text to German.", "テキストをドイツ語に変換してください。"},
        {"You may charge a fee for this Package.", "このパッケージに対して料金を請求することができます。"},
        // Capitals and a capitalised word joined by a slash are one name.
        {"The program conforms to X/Open.", "プログラムはX/Openに準拠します。"},
        // A capitalised plural opening a sentence of software before a verb of one thing.
        {"Bats is a testing framework.", "Batsはテストフレームワークです。"},
        {"A small Gherkin DSL parser is used.", "小さなGherkin DSLパーサーが使われます。"},
        // A word in mixed case is a name whatever the dictionary makes of its letters.
        {"Convert the document to LaTeX.", "文書をLaTeXに変換してください。"},
        {"The upstream ChangeLog can be found in the package.", "上流のChangeLogはパッケージにあります。"},
        // A lower-case word right before an option is the command run with it, its command
        // line kept whole; the word of what takes the option is translated.
        {"Use cat -v as part of the pipeline.", "パイプラインの一部としてcat -vを使ってください。"},
        {"Use the option -v to see them.", "それらを見るには、-vオプションを使ってください。"},
        {"Exit after a key press.", "キー入力の後に終了してください。"},
        {"The screen is repainted.", "画面は再描画されます。"},
        {"A symbolic value can be used.", "記号による値が使えます。"},
        {"The fake root environment is used.", "偽のroot環境は使われます。"},
        {"This change has an impact on performance.", "この変更は性能に影響します。"},
        {"The program will round down the size.", "プログラムはサイズを切り捨てます。"},
        {"It narrows down the range.", "範囲を絞り込みます。"},
        {"It does not remove the range.", "それは範囲を削除しません。"},
        {"It has an advantage.", "それには利点があります。"},
        {"A variety of GNU tools can share a copy.", "さまざまなGNUツールはコピーを共有できます。"},
        {"The test does not require a checked out tree.",
         "テストはチェックアウトされたツリーを必要としません。"},
        {"The order of entries in the magic file is significant.",
         "magicファイルの項目の順序は重要です。"},
        // A likeness asked about is how a thing looks (ように見えるかどうか).
        {"Check whether the file seems to be damaged.",
         "ファイルが損なわれるように見えるかどうかを確認してください。"},
        // A bare singular noun that counts before its verb in a sentence of software is the
        // command of that name; a noun not counted is a subject as it is.
        {"In addition, file will attempt to determine other characteristics of text files.",
         "さらに、fileはテキストファイルの他の特徴を判定しようとします。"},
        {"Normally file translates unprintable characters.", "通常、fileは印字不可能な文字を変換します。"},
        {"Normally output contains the file names.", "通常、出力にはファイル名が含まれています。"},
        {"This way you are able to follow the bug handling as well.",
         "この方法で、バグの処理も追うことができます。"},
        // A sentence opening in lower case before a verb in -s or a modal opens with the
        // command; a request in lower case stays one.
        {"touch changes the times of the file.", "touchはファイルの時刻を変更します。"},
        {"update the file.", "ファイルを更新してください。"},
        // Programs named by words of another kind (less, time, tail) opening a sentence or a
        // clause before their verb, an adverb between, or caused to act, are the program in lower
        // case; "less" before its noun is a quantity, "the tail of" a part.
        {"Less does not have to read the entire file.", "lessはファイル全体を読み込む必要はありません。"},
        {"By default, time always writes the statistics.", "デフォルトでは、timeは常に統計を書きます。"},
        {"By default, tail prints the last 10 lines.", "デフォルトでは、tailは最後の10行を出力します。"},
        {"This causes tail to track the file.", "これにより、tailがファイルを追跡します。"},
        {"The tail of the list is empty.", "一覧の末尾は空です。"},
        // ("By default", "In this case", "In most cases" opening the clause set the scene
        // with its comma or without it.)
        {"In most cases the files are copied to the disk.",
         "ほとんどの場合、ファイルはディスクにコピーされます。"},
        {"Unfortunately the files are copied to the disk.",
         "残念ながら、ファイルはディスクにコピーされます。"},
        {"By default the files are copied to the disk.",
         "デフォルトでは、ファイルはディスクにコピーされます。"},
        {"Less memory is used.", "より少ないメモリは使われます。"},
        // So are they between "the" and the noun of a program, the noun itself no verb.
        {"The zless program is not installed on platforms lacking the less program.",
         "zlessプログラムは、lessプログラムを欠くプラットフォームではインストールされていません。"},
        // So are the names of a distribution's branches before its noun.
        {"Packages in the stable and testing distributions are signed.",
         "stableとtestingディストリビューションのパッケージは署名されます。"},
        {"You can report bugs in the find program via the web page.",
         "ウェブページでfindプログラムのバグを報告できます。"},
        {"You need the swapon command to start using it.", "使い始めるには、swaponコマンドが必要です。"},
        // What a thing may, might or is likely to have is there now and then or perhaps
        // (バグがある), not held.
        {"Development snapshots are likely to have more bugs.",
         "開発スナップショットには、より多くのバグがある可能性があります。"},
        {"Your shell may have its own version of printf.",
         "シェルには、printfの独自のバージョンがあることがあります。"},
        // What is given to a program is specified (指定された); a person is given a thing.
        // Long prose outside a licence uses a thing (使う), whatever it speaks of.
        {"If it is given as a dash, the program reads from standard input.",
         "ダッシュとして指定された場合、プログラムは標準入力から読みます。"},
        {"The user is given a warning.", "ユーザーは警告を与えられます。"},
        // On or off closing a sentence after what a setting is set or defaults to is its value.
        {"The option defaults to off.", "オプションのデフォルトはoffです。"},
        {"Set the mode to on.", "モードをonに設定してください。"},
        // Words of manual pages: a count of digits (桁), a language (ドイツ語の), keys of a
        // cipher (RSA鍵), a file tied to a device (に関連付けられた).
        // What may be left out is optional as omissible (省略可能), a part of a build one may
        // go without as a choice (任意).
        {"The message part is optional.", "メッセージの部分は省略可能です。"},
        {"The library is optional.", "ライブラリは任意です。"},
        // Set phrases of manuals (as desired: 必要に応じて), what comes out of the work done
        // (結果の), a path written into the code (ハードコードされている).
        {"Any other characters may be escaped, as desired.",
         "必要に応じて、それ以外の文字はエスケープすることができます。"},
        {"The path is hard-coded in the file.", "パスはファイルにハードコードされています。"},
        // A state kept is kept (最新に保たれている), a thing kept stored; the people who keep
        // a project going act (メンテナーによって).
        {"The port is kept up to date by the maintainers.",
         "ポートはメンテナーによって最新の状態に保たれています。"},
        {"Keep your system up to date.", "システムを最新の状態に保ってください。"},
        // What a program lets be is a state (サポートされている); what it takes whenever
        // given, a plain passive (認識される).
        {"List the supported formats.", "サポートされている形式を一覧表示します。"},
        {"Use one of the recognized options.", "認識されるオプションのいずれかを使ってください。"},
        // What is derived from a thing derives from it (派生している), no passive.
        {"Products derived from this software are listed.",
         "このソフトウェアから派生している製品は一覧表示されます。"},
        {"A module which is not derived from this library is independent.",
         "このライブラリから派生していないモジュールが独立しています。"},
        // Other closing a list is the rest of that kind (その他の); elsewhere 他の.
        {"Memcheck and other tools are included.", "Memcheckやその他のツールは含まれます。"},
        {"The program uses other tools.", "プログラムは他のツールを使用します。"},
        {"Enter a 4-digit number.", "4桁の数を入力してください。"},
        {"The 16-digit keyid is acceptable.", "16桁の鍵IDは許容できます。"},
        // (adjectives after the unit follow its の; the unit starts no headword of several
        // words: "bit number")
        {"It generates a 128-bit random hexadecimal number.",
         "128ビットのランダム16進数を生成します。"},
        {"It generates a 128-bit number.", "128ビットの数を生成します。"},
        // A likeness before its noun is 似た, after be the state it is in (似ている).
        {"Rerun ldconfig or a similar utility.", "ldconfigまたは似たユーティリティを再実行してください。"},
        {"The syntax is similar to C.", "構文はCに似ています。"},
        // An adjective that is also a verb, before a plural noun and its be or modal, opens
        // the subject, no instruction.
        {"Empty fields are allowed.", "空のフィールドは許可されています。"},
        // The mode a thing is in is what it is, no place (自動モードです).
        {"The group is in automatic mode.", "グループは自動モードです。"},
        // "being" and a participle after a noun say what is being done to it (されている).
        {"It shows the file being edited.", "編集されているファイルを表示します。"},
        {"The branch being rebased is not set.", "リベースされているブランチは設定されていません。"},
        // An -ing participle of saying or showing takes a clause of whether, how or that.
        {"It returns a flag specifying whether the file exists.",
         "ファイルが存在するかどうかを指定するフラグを返します。"},
        // What is strongly recommended is 強くお勧めします.
        {"It is strongly recommended to use long options.",
         "長いオプションを使うことを強くお勧めします。"},
        // (So is what the reader is encouraged or advised to do; others stay asked to.)
        {"You are encouraged to re-enable it.", "それを再び有効にすることをお勧めします。"},
        {"You are strongly advised to use long options.",
         "長いオプションを使うことを強くお勧めします。"},
        {"Users are advised to update the package.",
         "ユーザーはパッケージを更新するように勧められます。"},
        // Outside a subject, a plural noun after a determined singular one, before an adverb
        // in -ly, a phrase or the end, heads the compound (a verb there would take -s).
        {"Compile the source code files separately.", "ソースコードファイルを別々にコンパイルしてください。"},
        {"The German translation is available.", "ドイツ語の翻訳は利用できます。"},
        {"The options can be given in any order.", "オプションは任意の順序で指定できます。"},
        {"RSA keys are stored in files.", "RSA鍵はファイルに保存されています。"},
        {"Force the driver to reread the file associated with the device.",
         "ドライバーに強制的にデバイスに関連付けられたファイルを再読み込みさせてください。"},
        {"You should use this name if you have a makefile that is specific to your system.",
         "システムに固有なmakefileがある場合は、この名前を使うべきです。"},
        // Text is formatted (整形する), a disk formatted (フォーマットする); a word before
        // "utility" names it as written.
        {"The column utility formats its input into multiple columns.",
         "columnユーティリティは入力を複数の列に整形します。"},
        {"This is the document formatting system.", "これは文書整形システムです。"},
        {"Format the disk before use.", "使用の前にディスクをフォーマットしてください。"},
        {"See the file INSTALL for instructions.", "説明についてはINSTALLファイルを参照してください。"},
        // "them" goes unsaid when the sentence names the things before it; otherwise it
        // names what the last sentence spoke of, things in a sentence of software.
        {"The environment variable can be used to suppress them.",
         "環境変数を使って、それらを抑制できます。"},
        {"Review these limits and tune them if necessary.",
         "これらの制限を確認して、必要であれば調整してください。"},
        // Senses of security notes and version control; what a thing will or must have is
        // there (ヘッダーがなければならない), not held (持っている).
        {"The key was compromised.", "キーは侵害されました。"},
        {"This gives a modest improvement.", "これはわずかな改善をもたらします。"},
        {"It is trivial to construct alleged signatures.", "偽の署名を構築するのは簡単です。"},
        {"Such attacks can't be ruled out.", "そのような攻撃は排除できません。"},
        {"The selected changes are rolled back from your worktree.",
         "選択した変更はワークツリーから元に戻されます。"},
        {"The package is in need of a maintainer.", "パッケージはメンテナーが必要です。"},
        {"The merge itself was OK.", "マージ自体は大丈夫でした。"},
        {"E2fsck will no longer do a full scan of the directory.",
         "E2fsckはディレクトリの完全なスキャンを行わなくなりました。"},
        {"Every file must have a header.", "すべてのファイルにはヘッダーがなければなりません。"},
        // An option's name or a placeholder given is specified (指定する); access given to
        // someone is allowed, and is access to a thing (ドライブへのアクセス).
        {"If -t was given, stop.", "-tが指定された場合は、停止します。"},
        {"If no PATTERN is given, read the input.",
         "PATTERNが指定されていない場合は、入力を読み込みます。"},
        {"Give the user access to the drive.", "ユーザーにドライブへのアクセスを許可してください。"},
        {"This gives you access to the file.", "これはファイルへのアクセスを許可します。"},
        // A character class stays as written; a mark in quotes after an article is its name.
        {"Use [:digit:] to match digits.", "数字に一致するには、[:digit:]を使用してください。"},
        {"A name that starts with a '-' is an option.", "「-」で開始する名前がオプションです。"},
        {"A word is a non-zero-length sequence of printable characters.",
         "単語とは、表示可能な文字の長さが0でない並びです。"},
        // What a thing "is missing" is not there (欠けている); one that misses keeps 見逃す.
        {"The program is missing a header.", "プログラムにはヘッダーが欠けています。"},
        {"Sed prints an error when commands are missing a filename.",
         "コマンドにファイル名が欠けている場合、sedはエラーを出力します。"},
        {"The script misses EOF.", "スクリプトはEOFを見逃します。"},
        // What is needed, before its noun, is 必要な (never 必要だツール).
        {"GNU gettext provides the needed tools.", "GNU gettextは必要なツールを提供します。"},
        // What a quality of a thing depends on, it varies with (によって異なる); a thing still
        // depends on what it needs. A status named by its number is the value returned;
        // "Any other" opening a sentence is それ以外の.
        {"The output format depends on the locale.", "出力形式はロケールによって異なります。"},
        {"The package depends on libfoo.", "パッケージはlibfooに依存します。"},
        {"A status of two will be returned.", "ステータス2が返されます。"},
        {"Any other value is an error.", "それ以外の値はエラーです。"},
        {"Use any other file.", "他のファイルを使用してください。"},
        // What could be done to a thing is what can be done now; denied, what failed. What
        // will be done in the future is planned (予定です); a future release only says when.
        {"The file could be deleted.", "ファイルは削除することができます。"},
        {"The file could not be opened.", "ファイルは開けませんでした。"},
        {"It will be supported in the future.", "それは将来サポートされる予定です。"},
        {"This option will be removed in a future release.",
         "このオプションは将来のリリースで削除されます。"},
        {"This will hopefully be fixed in a later release.",
         "これは以降のリリースで修正される見込みです。"},
        {"It will hopefully work.", "動作する見込みです。"},
        // A thing that changes by itself is different now (変わる); a person changes things.
        {"Its output format has slightly changed.", "その出力形式は少し変わりました。"},
        {"You may have additional rights which this license cannot change.",
         "このライセンスが変更できない追加の権利があることがあります。"},
        {"The user changed the file.", "ユーザーはファイルを変更しました。"},
        {"This option is discouraged.", "このオプションは非推奨です。"},
        {"The extra parameters are not dropped.", "追加のパラメーターは削除されません。"},
        {"It is easy for a programmer to re-use those translations.",
         "プログラマーがそれらの翻訳を再利用するのは簡単です。"},
        // Terms named in quotes are words (用語); building software is its build, a building
        // with its article a house.
        {"Avoid the term \"master\".", "用語「master」を避けてください。"},
        {"Building takes a long time.", "ビルドは長い時間かかります。"},
        {"The building is closed.", "建物は閉じられます。"},
        // What a thing is made up of makes it (で構成される); what one does without is done
        // without (なしで済ませる); what a text shows is a fact (示す).
        {"The archive is made up of several files.", "アーカイブはいくつかのファイルで構成されています。"},
        {"We can do without the old tool.", "古いツールなしで済ませることができます。"},
        {"The output shows that the file is missing.", "出力はファイルが欠けていることを示します。"},
        // A package is a thing after a name or a determiner, no request to package it; what
        // is packaged for a system is パッケージ化された.
        {"You also need the Pinentry package for most functions of GnuPG.",
         "GnuPGのほとんどの機能のPinentryパッケージも必要です。"},
        {"The software is packaged for Debian.", "ソフトウェアはDebianにパッケージ化されています。"},
        // A program named as written is started as a program is (起動する), a task begun.
        {"When tmux is started, it creates a new session.",
         "tmuxが起動されると、新しいセッションを作成します。"},
        {"Start systemd.", "systemdを起動してください。"},
        {"Start the download.", "ダウンロードを開始してください。"},
        // What marks split apart is delimited (区切る); other things are separated (分離する).
        {"The fields are separated by tabs.", "フィールドはタブで区切られます。"},
        {"Separate the files.", "ファイルを分離してください。"},
        {"This database is translated at Transifex.", "このデータベースはTransifexで翻訳されています。"},
        {"All bug reports are visible to the public.", "すべてのバグ報告は一般に公開されています。"},
        {"The call to the library failed.", "ライブラリへの呼び出しは失敗しました。"},
        {"I missed your call.", "私は電話を見逃しました。"},
        {"Do note that the file is not skipped.", "なお、ファイルはスキップされません。"},
        {"The command is executed with the best-effort scheduling class.",
         "コマンドはベストエフォートのスケジューリングクラスで実行されます。"},
        {"0 represents the highest priority level.", "0は最高の優先度レベルを表します。"},
        {"Run COMMAND with an adjusted niceness.", "調整されたナイス値でCOMMANDを実行します。"},
        // A system account named after user or group keeps its name; other nouns there are
        // translated.
        {"Files are owned by user news and group mail.",
         "ファイルはユーザーnewsとグループmailが所有しています。"},
        {"Change group ownership.", "グループ所有権を変更してください。"},
        {"Send the group mail.", "グループメールを送信してください。"},
        // "have to" after will or may is what needs to be done; "any such" is そのような.
        {"You will have to resolve any such merge failure.",
         "そのようなマージの失敗を解決する必要があります。"},
        {"You will not have to restart it.", "それを再起動する必要はありません。"},
        {"You will have the file.", "ファイルがあります。"},
        // A condition or a test is true (真); what is so, 本当.
        {"If the condition is true, stop.", "条件が真の場合は、停止してください。"},
        {"It is true that the file is old.", "ファイルが古いことは本当です。"},
        // Support that lands in a release is taken in (取り込まれる).
        {"The support for adding the UUID landed in v6.0.",
         "UUIDを追加することのサポートはv6.0で取り込まれました。"},
        {"For fat builds, the new code is used automatically.",
         "fatビルドでは、新しいコードは自動的に使われます。"},
        {"Ignore differences in case when comparing fields.",
         "フィールドを比較するときに、大文字と小文字の違いを無視します。"},
        {"The program stops when it reaches end-of-file.",
         "ファイルの終わりに達したとき、プログラムは停止します。"},
        {"Please check the list of well-known bugs.", "よく知られたバグの一覧を確認してください。"},
        {"These considerations do not form part of our licenses.",
         "これらの考慮事項は私たちのライセンスの一部をなしません。"},
        {"The ARM assembly code doesn't work on big-endian systems.",
         "ARMアセンブリコードはビッグエンディアンのシステムでは動作しません。"},
        // A program's status (ステータス); updates frozen are stopped; output goes somewhere
        // (送られる), no game of go; numbers of statistics.
        {"Freeze updates on error.", "更新をエラー時に止めます。"},
        {"Output goes to the screen.", "出力は画面に送られます。"},
        {"The random number follows the uniform distribution.", "乱数は一様分布に従います。"},
        // A diagnostic a program prints is its message; form feeds, line buffering.
        {"Output a diagnostic for every directory processed.",
         "処理されたすべてのディレクトリについて診断メッセージを出力します。"},
        {"Use form feeds instead of newlines.", "改行の代わりに改ページを使用してください。"},
        {"The stream will be line buffered.", "ストリームは行単位でバッファリングされます。"},
        // What a program would do before a change is what it used to do.
        {"Previously sed would set the umask.", "以前は、sedはumaskを設定していました。"},
        // Writing outside a licence is writing data (書き込み).
        {"The file is opened for writing.", "ファイルは書き込み用に開かれます。"},
        {"The file is opened for reading.", "ファイルは読み込み用に開かれます。"},
        {"Historically, this was implemented in C++.", "歴史的には、これはC++で実装されました。"},
        // An adverb of how things stand opening the sentence is said first (当然ながら、);
        // words of READMEs in their sense (省略された, 特殊ファイル, 許容する, 紛れ込む).
        {"Naturally the program reads the file.", "当然ながら、プログラムはファイルを読み込みます。"},
        {"Special files may have peculiar consequences.", "特殊ファイルは特異な結果をもたらすことがあります。"},
        {"You can tolerate the slowdown.", "速度低下を許容できます。"},
        // Text or a span that starts begins (始まる); a service starts up (開始する).
        {"The byte range starts at the offset.", "バイト範囲はオフセットで始まります。"},
        {"The response begins with an information line.", "応答は情報の行で始まります。"},
        {"The service starts automatically.", "サービスは自動的に開始します。"},
        // Words of manuals the dictionaries lack (根本原因, 不連続な, libs, 検出器, 削除できない).
        {"The root cause is a discontiguous block.", "根本原因は不連続なブロックです。"},
        {"Update the list of shared libs.", "共有されたライブラリの一覧を更新してください。"},
        {"The detector finds unremovable copies.", "検出器は削除できないコピーを見つけます。"},
        // Functions called or with an interface are a program's (関数); a function named with
        // its brackets is called (呼び出す); a number and its unit written together stay so.
        {"The caller uses these low-level functions.", "呼び出し元はこれらの低レベルの関数を使用します。"},
        {"The service will call fsync() for every write.",
         "サービスはすべての書き込みについてfsync()を呼び出します。"},
        {"It waits 100ms before retrying.", "再試行する前に、100msを待ちます。"},
        {"The limit is 64 MiB by default.", "制限はデフォルトでは64 MiBです。"},
        {"The library stores the keys in a trie.", "ライブラリはトライにキーを保存します。"},
        // Who owns a thing is said actively (rootが所有する); what is welcome, welcomed.
        {"Files owned by root are skipped.", "rootが所有しているファイルはスキップされます。"},
        {"If the file is owned by root, skip it.", "ファイルをrootが所有している場合は、それをスキップしてください。"},
        {"Data will be owned by www-data.", "データはwww-dataが所有します。"},
        // What is done first, before the rest, is said まず before its object.
        {"Build the package first.", "まずパッケージをビルドしてください。"},
        {"The script is generated first.", "スクリプトは最初に生成されます。"},
        // A verb in its base form right after use or run, closing its phrase, is a program.
        {"If you use locate, run the script.", "locateを使う場合は、スクリプトを実行してください。"},
        {"Run find with the option.", "オプションでfindを実行してください。"},
        // So is one after "by" and before "itself", and a word between an option and the noun
        // of what it is to it (-e quiet修飾子); a phrase of after on a plural subject, before a
        // verb of many, is no clause of time.
        {"This means that flags after the command are not interpreted by watch itself.",
         "これは、コマンドの後のフラグがwatch自体によって解釈されないことを意味します。"},
        {"Use the -e quiet qualifier.", "-e quiet修飾子を使用してください。"},
        // A word that is a noun too, closing the sentence after a verb of sending, is where
        // it goes, no purpose.
        {"The output is sent to program.", "出力はプログラムに送られます。"},
        // "those that ..." are things (…もの), "those who ..." people (…人).
        {"Ability to silence messages, including those that could not be silenced previously.",
         "メッセージを抑制する機能、以前に抑制できなかったものを含めて。"},
        // So are those a clause of you acts on, those a phrase describes, and "one that ...".
        {"You need to specify only those you want to change.",
         "変更したいものだけを指定する必要があります。"},
        {"The user pays the taxes, except for those based on income.",
         "ユーザーは収入に基づくものを除いて税金を支払います。"},
        {"There is one that produces all the elements.", "すべての要素を生成するものがあります。"},
        // A lone hyphen after "of" is a value, which a string or a name with a/an is (-という;
        // "the name of" a thing stays its name); a bare
        // word that is a verb too, between "causes" and its infinitive, is a program.
        {"A FILE argument string of - is handled specially and causes touch to change the times.",
         "-というFILE引数の文字列が特別に処理され、touchが時間を変更するようにします。"},
        {"A file name of foo.txt is used.", "foo.txtというファイル名が使われます。"},
        {"The name of liblzma wasn't changed.", "liblzmaの名前は変更されませんでした。"},
        // An option after a plural noun, before a verb of one, is that verb's subject, no
        // command run with it.
        {"In many ar implementations -T has a different meaning.",
         "多くのarの実装では、-Tには別の意味があります。"},
        // (nor is an adjective before an option and the noun it names)
        {"If multiple -C options are specified, stop.", "複数の-Cオプションが指定された場合は、停止します。"},
        {"Use cat -v as part of the pipeline.", "パイプラインの一部としてcat -vを使ってください。"},
        // A command in single quotes before its verb is the subject (「tar」は).
        {"'tar' saves many files.", "「tar」は多くのファイルを保存します。"},
        // A word in quotes after to or from is a value, kept as written.
        {"Set it to 'always'.", "「always」にそれを設定してください。"},
        // The specific language of a licence is its wording; of a manual, a language.
        {"Print the messages in a specific language.", "特定の言語でメッセージを表示します。"},
        {"See the License for the specific language governing permissions and limitations under the License.",
         "ライセンスの下で許可と制限を定める具体的な文言についてはライセンスを参照してください。"},
        // Good, better and can are no nouns of ethics or tins here; goods stay goods.
        {"This gives better compression.", "これはより良い圧縮を実現します。"},
        {"The goods were shipped.", "商品は出荷されました。"},
        {"We try hard to answer questions.", "質問に答えるように努めます。"},
        // Words of tracers and keyservers; the utils of a name stay its name (XZ Utils).
        {"Fixed decoding of syscalls.", "システムコールのデコードを修正しました。"},
        {"All deprecated utils are kept for backward compatibility.",
         "すべての非推奨のユーティリティは後方互換性のために保管されます。"},
        {"XZ Utils supports the .lzma format.", "XZ Utilsは.lzma形式をサポートしています。"},
        {"All file data is already journalled.", "すべてのファイルデータはすでにジャーナルに記録されています。"},
        // A setting written as name=value is one word, kept as written.
        {"When the file system is mounted with the \"data=journal\" option, the data is safe.",
         "ファイルシステムが「data=journal」オプションでマウントされているとき、データは安全です。"},
        // What is done is done (行われる), never 済み.
        {"If set to the empty string, no rewriting is done.",
         "空文字列に設定されている場合は、書き換えは行われません。"},
        // Levels of code and bad blocks as manuals name them.
        {"Add the block numbers to the list of bad blocks.",
         "ブロック番号を不良ブロックの一覧に追加してください。"},
        {"The package contains the low-level library.", "パッケージには低レベルのライブラリが含まれています。"},
        {"GNU MP operates on signed integers and rational numbers.",
         "GNU MPは符号付き整数と有理数を操作します。"},
        {"This fixes an error that snuck into the build files.",
         "これはビルドファイルに紛れ込んだエラーを修正します。"},
        // What applies with nothing after it holds (適用される); a release up to one named
        // (19以前); what will have to be done is needed (必要があります).
        {"Additional laws may apply.", "追加の法律は適用されることがあります。"},
        {"Use psmisc 19 or below.", "psmisc 19以前を使用してください。"},
        {"Use version 2.0 or earlier.", "バージョン2.0以前を使用してください。"},
        {"You will have to restart the program.", "プログラムを再起動する必要があります。"},
        // A mode or a form a thing is made in is how, not where (モードで); purged packages,
        // attacks ruled out.
        {"The file was created in threaded mode.", "ファイルはマルチスレッドモードで作成されました。"},
        {"Purged packages are removed.", "完全に削除されたパッケージは削除されます。"},
        // What is now done to a thing has come to be so (生成されるようになりました).
        {"The exceptions are now correctly generated.", "例外は正しく生成されるようになりました。"},
        {"The exceptions due to the rounding are generated.", "丸めによる例外は生成されます。"},
        // The cause a thing is so because of is said as a reason (のため), not as an end.
        {"Because of this limit, the file is not compressed.",
         "この制限のため、ファイルは圧縮されません。"},
        // What a thing falls into is where it belongs (カテゴリに該当する); the time a clock
        // tells or a program starts at is a moment (現在の時刻, 起動時); what is owned heads a
        // subject as its owner's (Debianのツールは…); a noted clause may open with a phrase.
        {"The majority of packages fall into this category.",
         "大部分のパッケージはこのカテゴリに該当します。"},
        {"Update the times to the current time.", "時間を現在の時刻に更新してください。"},
        {"The file is read at boot time.", "ファイルは起動時に読み込まれます。"},
        {"The alternatives system keeps the generic name.", "代替システムは汎用名を保持します。"},
        {"Debian's tool aims to solve this problem.",
         "Debianのツールはこの問題を解決することを目指します。"},
        {"Note that by default the tool does not erase the tables.",
         "ツールはデフォルトでは表を消去しないことに注意してください。"},
        // A name right after "the" names whose the next noun is (Janssonポート); the time a
        // clock shows is a moment (時刻); dependencies the other way round are 逆依存関係.
        {"The Jansson port in vcpkg is kept up to date.", "vcpkgのJanssonポートは最新の状態に保たれています。"},
        // A name coined from a word of software is a program's, kept as written; "there is
        // none" is there not being any (ないとき, ない場合); after a phrase of place, "with a"
        // says what the thing there has (ディスクラベルを持つデバイス).
        {"Antiword can't create a structure when there is none.",
         "Antiwordは、ないときに構造を作成できません。"},
        {"If there are none, the list is empty.", "ない場合、一覧は空です。"},
        // What a text lists is written there (記載された); what the command line lists is given
        // there (指定された); what a program lists it shows (一覧表示する).
        {"Tools not listed below are supported.", "以下に記載されていないツールはサポートされています。"},
        {"It shows the packages listed on the command line.",
         "コマンドラインで指定されたパッケージを表示します。"},
        {"The program lists the files.", "プログラムはファイルを一覧表示します。"},
        // What commas separate they divide (区切る); a place one keeps a thing in stores it
        // (保管), software keeps what it holds on to (保持); what is best is 最善.
        {"Values in a list are separated with commas.", "一覧の値はコンマで区切られます。"},
        {"Keep this manual in a safe place.", "このマニュアルを安全な場所に保管してください。"},
        {"The suppression mechanism is useful.", "抑制の仕組みは役に立ちます。"},
        {"It is best to consult the source code.", "ソースコードを参照するのは最善です。"},
        // An alternative of the system is 代替; what is done on request is done as asked
        // (要求に応じて); a verb's denial as an adjective is said as the verb's (…ていません).
        {"Each alternative has a priority.", "各代替には優先度があります。"},
        {"The ids are allocated by the maintainer on request.",
         "IDはメンテナーによって要求に応じて割り当てられます。"},
        {"The file is unmodified.", "ファイルは変更されていません。"},
        // What is put out on a stream or a screen goes to it (標準エラーストリームに); a family of
        // things is a kind of them (ファミリー); words the references agree on.
        {"Errors are reported on the standard error stream.", "エラーは標準エラーストリームに報告されます。"},
        {"Text is shown on the screen.", "テキストは画面に表示されます。"},
        // An option or information provided or supplied to a program is specified (指定された),
        // and so are the given names a program matches; a thing given to a person is given.
        {"If this option is provided several times, the last value is used.",
         "このオプションが複数回指定された場合は、最後の値が使われます。"},
        {"If the version information is not supplied, it is assumed to be 1.",
         "バージョン情報が指定されていない場合は、1と見なされます。"},
        {"showsrc displays the records that match the given package names.",
         "showsrcは指定されたパッケージ名に一致するレコードを表示します。"},
        {"e2fsck checks the ext4 family of file systems.",
         "e2fsckはファイルシステムのext4ファミリーを検査します。"},
        // How long a thing takes is its time (所要時間: 時間), a licence's term its 期間.
        // Labels not case sensitive do not tell capitals from small letters (区別しません);
        // what needs some care is used ある程度注意して.
        {"The column labels are not case sensitive.", "列ラベルは大文字と小文字を区別しません。"},
        {"Use it with some care.", "それをある程度注意して使用してください。"},
        // After a modal, a manner in -ly before a participle says how the thing is acted on.
        {"It fixes any problems that can be safely fixed.", "安全に修正できる問題を修正します。"},
        // A phrasal verb's particle after its pronoun object still makes the phrasal verb
        // (オンにする, 調べる); a preposition with its own object stays a phrase.
        {"Turn it on.", "それを有効にしてください。"},
        {"Look it up in the manual.", "マニュアルでそれを調べてください。"},
        {"Put it on the table.", "テーブルの上にそれを置いてください。"},
        // Having no dependency on a thing is not depending on it (に依存しません).
        {"The tool has no dependencies on other libraries.", "ツールは他のライブラリに依存しません。"},
        {"Many games are sgid to games.", "多くのゲームはゲームにsgidされています。"},
        // Help with an infinitive without to helps to do it (向上させるのに役立ちます); the
        // reader helped ("help you improve") goes unsaid.
        {"This will help improve performance.", "これは性能を向上させるのに役立ちます。"},
        {"These tools help you improve performance.", "これらのツールは性能を向上させるのに役立ちます。"},
        {"This is useful for determining the type of the data.",
         "これはデータの種類を判定するのに役立ちます。"},
        // Two counts of one unit joined by or share the noun, the unit said with each (16桁
        // または8桁の鍵ID); an either before them only announces the choice.
        {"Either the 16-digit or 8-digit keyids are acceptable.",
         "16桁または8桁の鍵IDは許容できます。"},
        {"It supports 32-bit and 64-bit hosts.", "32ビットと64ビットのホストをサポートしています。"},
        // A download continued is carried on (続けられる); obligations continue (継続する).
        {"The download is continued from where it left off.",
         "ダウンロードはそれが中断したところから続けられます。"},
        {"The obligations shall continue and survive.", "義務は継続し、存続するものとします。"},
        // A CPU's affinity and an editor's flavor are loanwords; a verb's denial used as an
        // adjective joins the next clause as the verb's (変更されておらず、).
        {"A user can change the CPU affinity of a process.",
         "ユーザーはプロセスのCPUアフィニティを変更できます。"},
        {"The file is unmodified and the data is kept.",
         "ファイルは変更されておらず、データは保持されます。"},
        // A call after a name of code is the program's (呼び出し); what is stored in sequence is
        // stored 順番に.
        {"It uses a wait3 call.", "wait3の呼び出しを使用します。"},
        // What is hidden is kept out of sight (隠す); a part of the screen hidden is no longer
        // shown (非表示にする).
        {"Add a final overwrite with zeros to hide shredding.",
         "0で細断を隠すには、最後の上書きを追加してください。"},
        {"Hide the toolbar.", "ツールバーを非表示にしてください。"},
        // A version by its number after "starting with" is the point from which (以降), a
        // comma or none before the clause.
        {"Starting with version 2.1 the option is ignored.",
         "バージョン2.1以降、オプションは無視されます。"},
        // What starts with a mark or a letter begins with it (ドットで始まる), its subject a
        // pronoun too.
        {"If it starts with a dot, it is hidden.", "ドットで始まる場合は、隠されます。"},
        // A free program is free software's (フリーの), free blocks unused (空きの), and what
        // one is free to do done freely (自由に).
        {"Wget is a free utility for download of files.",
         "Wgetはファイルのダウンロードのためのフリーのユーティリティです。"},
        {"Do not discard free blocks.", "空きブロックを破棄しません。"},
        {"You are free to change it.", "自由にそれを変更できます。"},
        {"More than one person is permitted to know the password.",
         "複数の人はパスワードを知っていることが許可されています。"},
        {"Delete this exception statement from your version.",
         "バージョンからこの例外の記述を削除してください。"},
        // A buffer cleared is emptied (消去); a screen cleared stays クリア.
        {"Clear the screen.", "画面をクリアしてください。"},
        // The beginning of a file or a line is its head (先頭).
        {"Skip the bytes at the beginning of each file.", "各ファイルの先頭にバイトをスキップしてください。"},
        {"The information is not stored sequentially.", "情報は順番に保存されていません。"},
        {"Physical IDs are not necessarily unique.", "物理的なIDは必ずしも一意ではありません。"},
        {"This turns on copious debugging information.",
         "これにより、大量のデバッグ情報が有効になります。"},
        {"The tool creates a file system image.", "ツールはファイルシステムイメージを作成します。"},
        {"The program prints the text, just like the cat command.",
         "プログラムはcatコマンドと同じようにテキストを出力します。"},
        {"Run the filter just once.", "フィルターを一度だけ実行してください。"},
        {"Columns can be added to the existing line types.", "列は既存の行の種類に追加できます。"},
        {"This option does not affect the duration of the download.",
         "このオプションはダウンロードの時間に影響しません。"},
        {"We do not recommend allowing untrusted users to access the bus.",
         "信頼されていないユーザーがバスにアクセスできることをお勧めしません。"},
        {"This License remains in force for the duration of the copyright.",
         "このライセンスは著作権の期間中有効であり続けます。"},
        {"The tool erases the first block on a device with a disk label.",
         "ツールは、ディスクラベルを持つデバイスで最初のブロックを消去します。"},
        {"The time shown is read from the Hardware Clock.",
         "表示された時刻はハードウェアクロックから読み込まれます。"},
        {"It lists forward dependencies and reverse dependencies in a tabular format.",
         "表形式で順依存関係と逆依存関係を一覧表示します。"},
        // (the senses of system software: a key's identity, a network bridge, a disk quota;
        // a process interrupted, a value measured or collected, an absolute name)
        {"Multiple identities may be stored in the agent.",
         "複数のアイデンティティはエージェントに保存することができます。"},
        {"The bridge interface has no address.", "ブリッジインターフェースにはアドレスがありません。"},
        {"The quota inodes are checked.", "クォータinodeは確認されます。"},
        {"The command runs until interrupted.", "コマンドは、中断されるまで実行されます。"},
        {"The password is visible to other users.", "パスワードは他のユーザーに見えます。"},
        {"Print the absolute file name.", "絶対ファイル名を出力します。"},
        {"The program measures the time.", "プログラムは時間を測定します。"},
        {"The journal shows the oldest entry collected.",
         "ジャーナルは収集された最も古い項目を表示します。"},
        {"This step is unnecessary.", "この手順は不要です。"},
        // (increase and decrease with an object: what one makes grow or shrink)
        {"Increase the size of the buffer.", "バッファのサイズを増やしてください。"},
        // (what a program does, and what it is made of, in its own words)
        {"The new applications should not behave this way.",
         "新しいアプリケーションはこの方法で動作するべきではありません。"},
        {"The shell immediately proceeds to the next command.", "シェルは次のコマンドにすぐに進みます。"},
        {"The package does not employ this mechanism.", "パッケージはこの仕組みを使用しません。"},
        {"The native transport does no authentication.", "ネイティブのトランスポートは認証を行いません。"},
        {"The soft limit must be lower than the hard limit.",
         "ソフトリミットはハードリミットより下位でなければなりません。"},
        {"Use $TMPDIR if set, else /tmp.",
         "設定されている場合は、$TMPDIRを使って、そうでなければ/tmpを使ってください。"},
        {"This is the name of the proposed commit message.", "これは提案されたコミットメッセージの名前です。"},
        {"Output without line breaks.", "改行なしで出力してください。"},
        {"One of the slave interfaces has no carrier.",
         "スレーブインターフェースの1つにはキャリアがありません。"},
        {"The password is easily abused by other users.",
         "パスワードは他のユーザーによって簡単に悪用されます。"},
        {"The volume group must have unallocated space.",
         "ボリュームグループには未割り当てのスペースがなければなりません。"},
        {"The tool repairs the file system.", "ツールはファイルシステムを修復します。"},
        {"This option poses a security risk.", "このオプションはセキュリティリスクをもたらします。"},
        {"The user is a member of the supplementary groups.", "ユーザーは補助グループのメンバーです。"},
        {"The shell catches the signal.", "シェルはシグナルを捕捉します。"},
        {"Print the line from the beginning of the file.", "ファイルの先頭から行を出力します。"},
        {"The program acts as a proxy.", "プログラムはプロキシとして動作します。"},
        {"The stack trace shows where the leaked memory was allocated.",
         "スタックトレースはリークしたメモリがどこで割り当てられたかを示します。"},
        {"This clause does not apply to you.", "この条項はあなたには適用されません。"},
        {"The keys are fetched from the keyserver.", "鍵はキーサーバーから取得されます。"},
        {"The file descriptor refers to an unlinked file.",
         "ファイル記述子はリンク解除されたファイルを参照します。"},
        {"The load average is at least 2.", "ロードアベレージは2以上です。"},
        {"fsfreeze freezes the file system.", "fsfreezeはファイルシステムをフリーズします。"},
        {"This command prunes the stale worktrees.", "このコマンドは古いワークツリーを削除します。"},
        {"This is a major release.", "これはメジャーリリースです。"},
        {"The expected value is zero.", "期待される値は0です。"},
        {"The tool drops privileges.", "ツールは権限を落とします。"},
        {"The cache is cleaned periodically.", "キャッシュは定期的に掃除されます。"},
        {"The data is copied through the local host.", "データはローカルホストを通じてコピーされます。"},
        {"This is useful for tracking down errors.", "これはエラーを突き止めるのに役立ちます。"},
        // (a count of bytes or characters is one word, バイト数, 文字数)
        {"SKIP1 specifies the number of bytes to skip.", "SKIP1はスキップするバイト数を指定します。"},
        {"The number of characters is limited.", "文字数は制限されています。"},
        {"The number is surrounded by angle brackets.", "数は山括弧で囲まれます。"},
        {"The desired attributes are collected together in a pattern.",
         "目的の属性はパターンでまとめられます。"},
        // (compound terms written as one word: 出力行, 追加情報, バッファサイズ; a term's last
        // word is the quality that varies, 出力形式はロケールによって異なる)
        {"The tool stores additional information about each output line.",
         "ツールは各出力行についての追加情報を保存します。"},
        {"The buffer size depends on the terminal device.",
         "バッファサイズは端末デバイスによって異なります。"},
        {"Virtual packages are also listed.", "仮想パッケージも一覧表示されます。"},
        {"By default, fstrim will discard all unused blocks in the filesystem.",
         "デフォルトでは、fstrimはファイルシステム内のすべての未使用ブロックを破棄します。"},
        {"The terminal name should be specified without the prefix.",
         "端末名は接頭辞なしで指定するべきです。"},
        // (a program, a command or a target is called by running it, 呼び出す; a name is
        // still what a thing is called, 呼ばれる)
        {"Calling git stash without any arguments is equivalent to git stash push.",
         "引数のないgit stashを呼び出すことは、git stash pushと同等です。"},
        {"It calls those targets and stops here.", "それらのターゲットを呼び出し、ここで停止します。"},
        // (an adjective after "is" in its own sense, 適している, 対話型です, where before a
        // noun it keeps its first one, 適切な, 対話的な)
        {"This format is suitable for scripts.", "この形式はスクリプトに適しています。"},
        {"Choose a suitable format.", "適切な形式を選んでください。"},
        {"The inner shell is always interactive.", "内側のシェルは常に対話型です。"},
        {"If the shell is not interactive, the input is set to /dev/null.",
         "シェルが対話型でない場合は、入力は/dev/nullに設定されます。"},
        {"Start an interactive session.", "対話的なセッションを開始してください。"},
        {"Fixed stack traces for early system calls.", "初期のシステムコールのスタックトレースを修正しました。"},
        {"The check is too early.", "チェックは早すぎます。"},
        // (a wrong result is one that is wrong, 間違っている, never 間違ったです; a bare
        // repository, ベア, said in Japanese, not left in English)
        {"The result is wrong.", "結果は間違っています。"},
        {"The value is erroneous.", "値は誤っています。"},
        {"The devices are paired.", "デバイスは対になっています。"},
        {"The gpg-agent is ready.", "gpg-agentは準備ができています。"},
        // (rarely, seldom and hardly ever as まれに: めったに would need a denied verb, and
        // めったに使われます says the opposite of what is meant)
        {"This option is rarely used.", "このオプションはまれに使われます。"},
        {"This rarely happens.", "これはまれに起こります。"},
        {"The tool seldom fails.", "ツールはまれに失敗します。"},
        {"The tool hardly ever fails.", "ツールはまれに失敗します。"},
        {"The operation is costly.", "操作はコストがかかります。"},
        {"A costly operation was removed.", "コストのかかる操作が削除されました。"},
        {"The repository is bare.", "リポジトリはベアです。"},
        // (senses of software the dictionaries read otherwise: a compromise, 侵害, not 和解;
        // dependencies satisfied, 満たされる; support that landed in a release, 取り込まれた)
        {"It does not defend against a compromise of the master server.",
         "それは、マスターサーバーの侵害に対して守りません。"},
        {"It checks that the build dependencies are satisfied.",
         "それはビルドの依存関係が満たされていることを確認します。"},
        {"The kernel support landed in v5.17.", "カーネルのサポートはv5.17で取り込まれました。"},
        // (what is left behind, 残す, not a leave of absence; a skipped entry; unquoted words)
        {"In case of conflict, git rebase will stop at the first problematic commit and leave "
         "conflict markers in the tree.",
         "競合の場合、git rebaseは、最初の問題のあるコミットで停止し、ツリーに競合マーカーを残します。"},
        // (what a file or a link holds it keeps, 保持する)
        {"Symbolic links can hold arbitrary text.", "シンボリックリンクは任意のテキストを保持できます。"},
        // (a program reads lines and commands in, 読み込む, as it reads files)
        {"A login shell first reads commands from the files.",
         "ログインシェルはファイルからまずコマンドを読み込みます。"},
        {"Unquoted blanks do not terminate input items.",
         "引用符で囲まれていない空白は入力の項目を終了しません。"},
        {"The macros of the custom interface have been fixed.",
         "カスタムインターフェースのマクロは修正されました。"},
        {"This new worktree is called a linked worktree.",
         "この新しいワークツリーはリンクされたワークツリーと呼ばれます。"},
        {"If you want to do the conversion anyway, decompress the file.",
         "変換をいずれにしても行いたい場合は、ファイルを展開してください。"},
        // ("any given": whichever one, 任意の; "may" is no adverb of a month)
        {"Any existing copyright information in any given source file must remain intact.",
         "任意のソースファイルの既存の著作権情報はそのまま残らなければなりません。"},
        {"Be warned that typing killall name may not have the desired effect.",
         "入力のkillall名前に目的の効果がないかもしれないことに注意してください。"},
        {"The program utilizes the proxy server.", "プログラムはプロキシサーバーを利用します。"},
        {"The license remains in force forever.", "ライセンスは永久に有効であり続けます。"},
        {"The last component of the path must exist.", "パスの最後の要素は存在しなければなりません。"},
        {"A component of a path is replaced by a link.", "パスの構成要素がリンクによって置き換えられます。"},
        // (a word read first as a noun is a verb where the verb group asks for one: after a
        // modal or do; elsewhere, and in a compound, the noun)
        {"The process will block until data is available.",
         "プロセスは、データが利用できるまでブロックします。"},
        {"The program does not block or catch the signal.",
         "プログラムはシグナルをブロックまたは捕捉しません。"},
        {"APT will not question the preferences.", "APTは優先設定を疑問視しません。"},
        {"Each block is 512 bytes.", "各ブロックは512バイトです。"},
        {"It depends on the block size.", "ブロックサイズに依存します。"},
        {"Do not discard free blocks and unused inode blocks.",
         "空きブロックと未使用のinodeブロックを破棄しません。"},
        {"Set the version of the attribute blocks which e2fsck will require.",
         "e2fsckが必要とする属性ブロックのバージョンを設定してください。"},
        // (after be, the past of a verb of its own in un- is what is done to the thing;
        // before a noun, a state not yet reached)
        {"The requests are unblocked and allowed to complete.",
         "依頼はブロックを解除され、完了することが許可されます。"},
        {"Install the uninstalled package.", "未インストールのパッケージをインストールしてください。"},
        // (a participle and its phrase in brackets after a noun say what was done to it, in
        // its brackets: no act of the past, no request)
        {"The name of the file (specified with -f) is printed.",
         "ファイル（-fで指定された）の名前は出力されます。"},
        {"The value (set by the caller) is ignored.", "値（呼び出し元で設定された）は無視されます。"},
        // (get beside set reads a value back)
        {"You can set or get the attribute.", "属性を設定または取得できます。"},
        {"This program gets or sets the scheduling class.",
         "このプログラムはスケジューリングクラスを取得または設定します。"},
        // (two acts that cannot be done: neither is, 読んだり書き込んだりできない)
        {"You cannot read or write the file.", "ファイルを読んだり、書き込んだりできません。"},
        {"You may not copy the file or modify it.", "ファイルをコピーしたり、変更したりしてはなりません。"},
        {"You need not include or distribute the source.",
         "ソースを含んだり、配布したりする必要はありません。"},
        // (a participle after a passive and ", and" shares its be; one closing the sentence
        // after a comma, an adverb before it, says what was done: no act of the past)
        {"The version is pinned to 1, and held back.", "バージョンは1に留められ、保留されます。"},
        {"The tool is written in C, originally developed for the project.",
         "ツールは、プロジェクトのためにもともと開発されて、Cで書かれます。"},
        // (what one can have is had, 持つことができる; what is given to no person is
        // specified; "a given" thing is some one, 特定の)
        {"Every group can have administrators.", "すべてのグループは管理者を持つことができます。"},
        {"If no from-encoding is given, the default is used.",
         "from-encodingが指定されていない場合は、デフォルトが使われます。"},
        {"It binds a process to a given set of CPUs.", "CPUの特定の集合にプロセスをバインドします。"},
        // (the state a thing is judged in: an adjective that is also a noun, or a participle,
        // what was done to it)
        {"The key is considered secret.", "キーは秘密と見なされます。"},
        {"The submodule will never be considered modified.",
         "サブモジュールは変更されたと見なされることはありません。"},
        // (a participle and its agent after a noun describe it; no clause of a past)
        {"An invalid escape is output as a question mark followed by a backslash.",
         "無効なエスケープが後にバックスラッシュが続く疑問符として出力されます。"},
        {"The command runs another program, then displays information about the resources used by it.",
         "コマンドは、別のプログラムを実行し、その後それが使うリソースについての情報を表示します。"},
        // (an irregular participle is its verb's, never the noun spelled like that verb; an
        // irregular plural keeps its noun)
        {"It prints a message for each skipped entry.",
         "スキップされた各項目についてメッセージを表示します。"},
        {"Backups may let a shredded file be recovered.",
         "バックアップで細断されたファイルが復元できます。"},
        {"The indices were rebuilt.", "インデックスは再ビルドされました。"},
        // (what a thing comes with is there with it; what comes with a named product is
        // part of it)
        {"The library comes with extensive documentation.",
         "ライブラリには幅広い説明書が付属しています。"},
        {"The sample hook that comes with Git removes the help message.",
         "Gitに付属するサンプルフックはヘルプメッセージを削除します。"},
        {"The tool comes with Debian.", "ツールはDebianに付属します。"},
        // (what a thing is in the process of is the act it is midway through)
        {"The server is in the process of restarting.", "サーバーは再開の途中です。"},
        // (what one ensures, verifies or checks may be a clause without "that"; a noun
        // phrase alone stays the object)
        {"Ensure the file exists.", "ファイルが存在することを確認してください。"},
        {"The caller must ensure enough space is available for the results.",
         "呼び出し元は、十分な領域が結果に利用できることを保証しなければなりません。"},
        {"Verify the signature is valid.", "署名が有効であることを確認してください。"},
        {"Check the file and copy it.", "ファイルを確認して、コピーしてください。"},
        // (a word in -s closing a term, before an article, is the subject's verb; the
        // term's plural stays before a verb)
        {"The tool sets the value and gets the result.",
         "ツールは値を設定し、結果を得ます。"},
        {"The tool sets are installed.", "ツールセットはインストールされています。"},
        // (what one includes in a thing one puts in it; what a thing includes it holds)
        {"Include protocol response headers in the output.",
         "出力にプロトコル応答ヘッダーを含めてください。"},
        {"You must include a copy of the license in the distribution.",
         "配布にライセンスのコピーを含めなければなりません。"},
        {"The list includes the files.", "一覧にはファイルが含まれています。"},
        // (senses of device tools: a probe, a state ambivalent, what fits in a place)
        {"The low-level probing mode provides more information.",
         "低レベルのプローブモードは詳しい情報を提供します。"},
        {"It ignores all devices where the result is ambivalent.",
         "結果が曖昧なすべてのデバイスを無視します。"},
        {"The data fits in memory.", "データはメモリに収まります。"},
        {"You must assess the risk.", "リスクを評価しなければなりません。"},
        // (what is seeded is initialised; hashes in the plural are values, never marks)
        {"Seed the random number generator.", "乱数ジェネレーターを初期化してください。"},
        {"The hashes of the files are compared.", "ファイルのハッシュは比較されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// The words of licences and notices as the system dictionary gives them: what a notice asks of
// whoever copies or sells the work, and what it disclaims.
TEST(SystemDictionary, WordsOfLicencesAndNotices) {
    const PoliteCase cases[] = {
        // (the range the law allows, 許される範囲で)
        {"To the extent permitted under your local laws, the authors exclude the implied warranties.",
         "現地の法律の下で許される範囲で、作者は黙示の保証を除外します。"},
        // (What a rule covers comes under it, の対象になる; now, it has come to, なりました.)
        {"Such works are not subject to the terms of this license.",
         "そのような作品はこのライセンスの条項の対象になりません。"},
        {"Messages are now subject to the quiet setting.",
         "メッセージは静かな設定の対象になりました。"},
        // What a verb of naming takes the object as follows it (Xを…として明示する); a
        // capitalised name in quotes before its noun stays as written; instruction as a
        // purpose is teaching (教育); the writers who recommend go unsaid, their advice humble.
        {"Oracle designates this file as subject to the \"Classpath\" exception.",
         "Oracleはこのファイルを「Classpath」例外の対象として指定します。"},
        {"The covers must identify you as the publisher.",
         "カバーはあなたを出版社として明示しなければなりません。"},
        // (verbs of licences and READMEs the dictionaries lack)
        {"You do not forfeit any of your rights.", "権利のいずれかを失いません。"},
        {"You do not clutter your source tree.", "ソースツリーを散らかしません。"},
        {"We recommend this License for works whose purpose is instruction.",
         "目的が教育である作品にこのライセンスをお勧めします。"},
        {"The LICENSE file accompanied this code.", "LICENSEファイルはこのコードに付属しました。"},
        // A thing per se is the thing itself; how long after a clause of after; the
        // infinitive an "it is" stands for, past a participle in its noun; the reader named
        // again between commas or in brackets; what one agrees to takes に.
        {"No hardware per se is licensed hereunder.",
         "ハードウェア自体は本ライセンスに基づいてライセンスされていません。"},
        {"No party will bring a legal action more than one year after the cause of action arose.",
         "訴訟原因が生じた後1年を超えて、当事者は訴訟を提起しません。"},
        // What is granted free is granted 無償で, with or without a fee 有償か無償かを問わず.
        {"Permission to use this software for any purpose and without fee is hereby granted.",
         "あらゆる目的のために、無償でこのソフトウェアを使用する許可がここに付与されます。"},
        {"Permission to use this software with or without fee is hereby granted.",
         "このソフトウェアを有償か無償かを問わず使用する許可がここに付与されます。"},
        // (so do phrases listed with commas after it)
        {"Permission to use, copy, modify, and distribute this software and its documentation "
         "for any purpose, without fee, and without a written agreement is hereby granted, "
         "provided that the above copyright notice appear in all copies.",
         "上記の著作権表示がすべてのコピーに記載されることを条件として、あらゆる目的のために、"
         "無償で、書面による契約なしにこのソフトウェアとその文書を使用、コピー、変更、および"
         "配布する許可がここに付与されます。"},
        // What follows the object of three or more listed verbs holds for all of them.
        {"Permission to use, copy, modify, and distribute this software for any purpose is "
         "hereby granted.",
         "あらゆる目的のためにこのソフトウェアを使用、コピー、変更、および配布する許可がここに"
         "付与されます。"},
        {"Permission to use, copy, modify, and/or distribute this software for any purpose with "
         "or without fee is hereby granted.",
         "あらゆる目的のためにこのソフトウェアを有償か無償かを問わず使用、コピー、変更、および/"
         "または配布する許可がここに付与されます。"},
        // A portion of a thing, or of it ("thereof"), is part of it (一部); a portion alone is
        // 部分.
        {"Permission is granted to use this software (or portions thereof).",
         "このソフトウェア（またはその一部）を使用することが許可されています。"},
        {"If you distribute any portion of the software, keep the notices.",
         "ソフトウェアの一部を配布する場合は、通知を保持してください。"},
        {"You may redistribute such embedded portions.",
         "そのような埋め込まれた部分を再配布することができます。"},
        // A grant's condition (…ことを条件として); what the reader may do keeps 限り.
        // A release from its number on (20以降), up to one and including it (3.6.1まで); what
        // is done with someone's permission is done having got it (許可を得て), with root
        // permissions by their means; a change said after be is made to a thing (への変更).
        // A headword whose first word's past is its base is that past too (set forth in: 定め
        // られる); to its knowledge: その知る限り, opening a that-clause too.
        {"The Contributor grants the copyright license set forth in this Agreement.",
         "コントリビューターはこの契約で定められる著作権ライセンスを付与します。"},
        // (a grant of permission states its condition with no licence word too)
        {"Permission to use this file is granted, provided that this notice is preserved.",
         "この通知が保持されていることを条件として、このファイルを使用する許可が与えられます。"},
        {"The option is accepted, provided that the file exists.",
         "ファイルが存在する限り、オプションは受け付けられます。"},
        // Whatever medium the act takes: いかなる媒体でも.
        {"Redistributions in any form must be accompanied by information on how to obtain "
         "complete source code for the software.",
         "いかなる形式の再配布にも、ソフトウェアの完全なソースコードを入手する方法に関する情報を"
         "添付しなければなりません。"},
        {"Copying of this file is permitted in any medium without royalty.",
         "このファイルの複製は、いかなる媒体でもロイヤリティなしに許可されています。"},
        {"To the best of our knowledge, the program works.",
         "私たちの知る限り、プログラムは動作します。"},
        {"Each Contributor represents that to its knowledge it has sufficient rights.",
         "各コントリビューターはそれに十分な権利がその知る限りあることを表明します。"},
        // What the reader includes is put in (含める); what a thing includes it holds; what
        // is subject to change may change now and then (変更されることがあります).
        {"Include the file in the archive.", "アーカイブにファイルを含めてください。"},
        {"You must include the notice in all copies.",
         "すべてのコピーに通知を含めなければなりません。"},
        {"The archive includes the file.", "アーカイブにはファイルが含まれています。"},
        {"The format is subject to change.", "形式は変更されることがあります。"},
        // In a subject, a clause of when after the noun is the case it holds in (場合の), its
        // comma before the verb too.
        {"The default operation when the option is not specified is to exit immediately.",
         "オプションが指定されていない場合のデフォルトの操作はすぐに終了することです。"},
        {"The value when the file is empty, is zero.", "ファイルが空である場合の値は0です。"},
        // What is made easier or harder for someone to do has its own subject (ユーザーが
        // ファイルを見つけやすくなります), "even" before it stresses it (も) and it may be an
        // act done on a noun (ハードウェア調査); after first doing one thing, the next (まず…してから).
        {"This makes it easier for users to find the file.",
         "これにより、ユーザーがファイルを見つけやすくなります。"},
        {"Overwrite the file, in order to make it harder for even hardware probing to recover "
         "the data.",
         "ハードウェア調査もデータを復元しにくくするために、ファイルを上書きしてください。"},
        {"The program stops after first reading the file.",
         "プログラムはまずファイルを読み込んでから停止します。"},
        {"Clear the buffer after printing its contents.",
         "その内容を出力した後で、バッファを消去してください。"},
        // A switch that is on or off (オンの場合, オフです); please after the phrase that sets
        // the scene, with or without its comma, and a verb before its gerund there, open an
        // instruction.
        {"Show a warning if Caps Lock is on.", "Caps Lockがオンの場合は、警告を表示します。"},
        {"The option is on by default.", "オプションはデフォルトではオンです。"},
        {"The feature is off.", "機能はオフです。"},
        {"The light is on the table.", "ライトはテーブルの上にあります。"},
        {"For details please see the manual.", "詳細についてはマニュアルを参照してください。"},
        // What the details or instructions are about comes first (…の詳細については、).
        {"For more information on the options, see the manual.",
         "オプションの詳細については、マニュアルを参照してください。"},
        {"For information about how to report bugs, see the web page.",
         "バグを報告する方法についての情報は、ウェブページを参照してください。"},
        {"For a complete list of changes please see the changelog.",
         "変更の完全な一覧については変更履歴を参照してください。"},
        // (a path or a manual page one is told to see is referred to, 参照する)
        {"The program is free software, see docs/LICENSE for the terms.",
         "プログラムはフリーソフトウェアです。条件についてはdocs/LICENSEを参照してください。"},
        {"For the syntax, see crontab(5).", "構文については、crontab(5)を参照してください。"},
        {"For greater safety, consider using the backup option.",
         "大きな安全性のためにバックアップオプションを使うことを検討してください。"},
        {"Use version 20 onwards.", "バージョン20以降を使用してください。"},
        {"All versions up to and including 2.0 are affected.",
         "2.0までのすべてのバージョンは影響されます。"},
        {"The file was relicensed with permission of the original authors.",
         "ファイルは元の作者の許可を得て再ライセンスされました。"},
        {"Run it with root permissions.", "root権限でそれを実行してください。"},
        {"This is not a change to the documented behavior.",
         "これは説明されている動作への変更ではありません。"},
        {"Permission to copy this software is granted provided this copyright notice appears in "
         "all copies.",
         "この著作権表示がすべてのコピーに記載されることを条件として、このソフトウェアをコピーする許可が与えられます。"},
        {"You may copy the software provided this notice appears in all copies.",
         "この通知がすべてのコピーに記載される限り、ソフトウェアをコピーすることができます。"},
        // A file licensed under a licence stays so (ライセンスされており、).
        {"Licensed under the Apache License, you may not use this file.",
         "Apache Licenseの下でライセンスされており、このファイルを使用してはなりません。"},
        // What governs permissions states them (定める); the specific language of a licence
        // is its wording (文言).
        {"See the License for the specific language governing permissions.",
         "許可を定める具体的な文言についてはライセンスを参照してください。"},
        // A party to an agreement is its party (この契約の当事者); a licence that denies what
        // no party will do denies it of every one (いかなる当事者も).
        {"No party to this Agreement will bring a legal action.",
         "この契約のいかなる当事者も訴訟を提起することはありません。"},
        // What a licence says will never happen (ことはありません); what it implies, 黙示する.
        {"No additional licenses will be implied from the distribution of the software.",
         "追加のライセンスは、ソフトウェアの配布から黙示されることはありません。"},
        {"No license is implied by this notice.", "ライセンスはこの通知で黙示されません。"},
        {"It is the responsibility of any person contemplating export to obtain such a license.",
         "輸出を検討するすべての人はそのようなライセンスを入手する責任があります。"},
        {"You, its user, assume the entire risk as to its quality.",
         "あなた（そのユーザー）は、その品質についてのリスク全体を負います。"},
        {"You (the licensee) agree that you have read the terms.",
         "あなた（ライセンシー）は、あなたが条項を読んだことに同意します。"},
        // What a licence forbids be done to a thing, said actively; two verbs sharing the
        // object after an adverb; a clause of that after a phrase of where it is said; the
        // content of a warranty (…という保証); including but not limited to.
        {"The origin must not be misrepresented, either by explicit claim or by omission.",
         "出所は、明示的な主張または省略で偽ってはなりません。"},
        {"We specifically permit and encourage the use of this software.",
         "私たちはこのソフトウェアの使用を特に許可し、奨励します。"},
        {"You must acknowledge in your documentation that you have used the code.",
         "説明書でコードを使用したことを承認しなければなりません。"},
        {"There is no warranty that the library will fulfill your needs.",
         "ライブラリが必要を満たすという保証はありません。"},
        // (so of an advantage or an error a whole clause says; a clause missing its object
        // is one that describes the noun)
        {"It has the advantage that the same code can be used for display and printing.",
         "それには、同じコードが表示と印刷に使えるという利点があります。"},
        {"If you get an error that the package data is out of date, look for a newer package.",
         "パッケージデータが古いというエラーを受け取る場合は、より新しいパッケージを探してください。"},
        {"The information that you provide is stored in the file.",
         "提供する情報はファイルに保存されています。"},
        // A person a licence names, in capitalised words one of which no dictionary knows, is
        // written as the licence writes it; a defined term is translated. (Before ", and" and
        // a clause of its own the copula joins as であり.)
        {"Copyright remains Sam Smith's, and the license is void.",
         "著作権はSam Smithのものであり、ライセンスは無効です。"},
        {"The Eclipse Foundation is the initial Agreement Steward.",
         "Eclipse Foundationは最初の契約管理者です。"},
        {"You may use any medium, including but not limited to paper and electronic media.",
         "用紙と電子的なメディアを含むがこれに限定されない、任意の媒体を使うことができます。"},
        // held liable: 責任を負う; what damages arise from takes から.
        {"The authors are not held liable for any damages.",
         "作者はいかなる損害についても責任を負いません。"},
        {"Damages arising from the use of the software are not covered.",
         "ソフトウェアの使用から生じる損害は対象とされていません。"},
        {"The warranty is void if the product is sold to a third party.",
         "製品が第三者に販売された場合、保証は無効です。"},
        // ", express or implied," between commas holds either way.
        {"The notice must appear in all copies, express or implied.",
         "通知は、明示的か黙示的かを問わず、すべてのコピーに記載されなければなりません。"},
        {"Any associated documentation files are included.",
         "関連する文書ファイルは含まれます。"},
        // upon an event: の際に.
        {"The license terminates upon a material breach.",
         "ライセンスは重大な違反の際に終了します。"},
        {"All advertising materials must display the acknowledgment.",
         "すべての広告資料は謝辞を表示しなければなりません。"},
        // The grounds a clause holds on whichever they are, said first.
        {"The authors shall not be liable, whether in contract, tort or otherwise.",
         "契約、不法行為、またはその他のいずれによるかを問わず、作者は責任を負わないものと"
         "します。"},
        // What one has, said before the noun, is held plainly (持つ).
        {"This License does not limit any rights you have under the law.",
         "このライセンスは、あなたが法律の下で持つ権利を制限しません。"},
        // (an action brought on the grounds is said by the grounds alone)
        {"The authors shall not be liable, whether in an action of contract, tort or otherwise.",
         "契約、不法行為、またはその他の行為のいずれであるかを問わず、作者は、責任を負わない"
         "ものとします。"},
        {"The license applies to all copies, whether by download, mail or otherwise.",
         "ダウンロード、メール、またはその他のいずれによるかを問わず、ライセンスはすべての"
         "コピーに適用されます。"},
        // A grant's second act after what the purpose includes; what it is subject to first.
        {"Permission is granted to anyone to use this software for any purpose, including "
         "commercial applications, and to alter it, subject to the following restrictions.",
         "次の制限に従うことを条件として、商用アプリケーションを含めて、あらゆる目的のために"
         "このソフトウェアを使用し、変更することが誰にでも許可されています。"},
        // What a subject includes, said first, its closing comma there or left out.
        {"Any warranties, including, but not limited to, the implied warranties of "
         "merchantability and fitness for a particular purpose are disclaimed.",
         "商品性と特定の目的への適合性の黙示の保証を含むがこれに限定されない、保証は否認されます。"},
        {"All files, including hidden files are copied.",
         "隠しファイルを含めて、すべてのファイルはコピーされます。"},
        // What a thing is recommended for takes に.
        {"We recommend this License for works of reference.",
         "参照の作品にこのライセンスをお勧めします。"},
        // What the subject stays, said as be; "as such" before a clause says why.
        {"Copyright remains Eric Young's, and as such the notices are not to be removed.",
         "著作権はEric Youngのものであり、そのため、通知は削除してはなりません。"},
        {"As such, the file is removed.", "そのため、ファイルは削除されます。"},
        // The rights a party holds, its own: unsaid.
        {"The Licensor waives its right to enforce this section.",
         "ライセンサーはこのセクションを強制する権利を放棄します。"},
        // A participle after its noun denied, or with where the text grants it before be.
        {"All rights not expressly granted are reserved.",
         "明示的に付与されていないすべての権利は留保されます。"},
        {"The permissions granted above are perpetual.", "上記で付与された許可は永続的です。"},
        // A participle after its noun before hereunder; a plural noun's base verb after it.
        {"The rights granted hereunder will terminate automatically.",
         "本ライセンスに基づいて付与される権利は自動的に終了します。"},
        {"The rights granted under this license terminate automatically.",
         "このライセンスの下で付与される権利は自動的に終了します。"},
        // (a base verb that is a noun too, after a noun and before a determiner)
        {"The tools provided by the package read the file.",
         "パッケージによって提供されたツールはファイルを読み込みます。"},
        {"Notwithstanding the foregoing, you may distribute the software.",
         "上記にかかわらず、ソフトウェアを配布することができます。"},
        {"The licensor makes no warranty with respect to the software.",
         "ライセンサーはソフトウェアに関して保証を行いません。"},
        // What a person is required to do is needed (受け入れる必要はありません); a thing
        // required stays a passive. One signs or mentions something with に.
        {"As you have not signed this license, you are not required to accept it.",
         "このライセンスに署名していないので、受け入れる必要はありません。"},
        {"The user is required to restart the program.",
         "ユーザーはプログラムを再起動する必要があります。"},
        {"All advertising materials mentioning features of this software must display the notice.",
         "このソフトウェアの機能に言及するすべての広告資料は通知を表示しなければなりません。"},
        // Permission granted: to whom (誰にでも, ユーザーに), and hereby: by these words (ここに
        // 許可されます).
        {"Permission is granted to anyone to use this software for any purpose.",
         "あらゆる目的のためにこのソフトウェアを使用することが誰にでも許可されています。"},
        {"Permission is hereby granted to copy the software.",
         "ソフトウェアをコピーすることがここに許可されます。"},
        {"Permission is granted to the user to copy the file.",
         "ファイルをコピーすることがユーザーに許可されています。"},
        // ... and so is permission to do it in the subject, with verbs listed before the
        // object they share; a noun's infinitive in a subject takes its object.
        {"Permission to copy, modify, and distribute this software is hereby granted.",
         "このソフトウェアをコピー、変更、および配布する許可がここに付与されます。"},
        {"The right to copy the file is clear.", "ファイルをコピーする権利は明確です。"},
        {"This software is provided as-is.", "このソフトウェアは現状のまま提供されます。"},
        // "as is" written in quotes is said in quotes, on an "as is" basis too.
        {"The software is provided \"as is\", without warranty of any kind.",
         "ソフトウェアは、いかなる種類の保証もなしに、「現状のまま」提供されます。"},
        {"The licensor provides the work on an \"as is\" basis.",
         "ライセンサーは、作品を「現状のまま」提供します。"},
        {"To the extent possible, the licensor waives any right to collect royalties.",
         "可能な範囲で、ライセンサーはロイヤリティを徴収する権利を放棄します。"},
        // The extent the law permits: 許される範囲で.
        {"To the extent permitted by applicable law, the authors disclaim all warranties.",
         "適用される法律で許される範囲で、作者はすべての保証を否認します。"},
        {"You may not circumvent the measures.", "措置を回避してはなりません。"},
        // A party states a fact (表明する); a licence withholds rights (留保する).
        {"The contributor represents that the contribution is its original work.",
         "コントリビューターはコントリビューションがその元の作品であることを表明します。"},
        {"The license is not a contract per se.", "ライセンスはそれ自体契約ではありません。"},
        {"The licensor reserves the right to change the terms.",
         "ライセンサーは条項を変更する権利を留保します。"},
        {"Each party waives any right to a jury trial.", "各当事者は陪審裁判を受ける権利を放棄します。"},
        {"No license is granted, whether expressly, by implication, estoppel or otherwise.",
         "ライセンスは明示、黙示、禁反言その他によるかを問わず付与されていません。"},
        // A license, a freedom or an authority to do something: the act says which.
        {"The licensor grants you a license to use the software.",
         "ライセンサーはあなたにソフトウェアを使用するライセンスを付与します。"},
        {"You have the freedom to change the software.", "ソフトウェアを変更する自由があります。"},
        // The parties of a licence act with によって; an agreement in a licence is a contract
        // (契約), elsewhere 合意; copies are destroyed as 破棄.
        {"The terms of this license apply to any updates supplied by the licensor.",
         "このライセンスの条項は、ライセンサーが提供する更新に適用されます。"},
        {"The licensee may terminate this agreement by destroying all copies of the software.",
         "ライセンシーは、ソフトウェアのすべてのコピーを破棄することで、この契約を終了することが"
         "できます。"},
        {"We reached an agreement.", "合意に達しました。"},
        {"This Agreement is governed by the laws of the State of New York.",
         "この契約はニューヨーク州の法律に準拠します。"},
        // Where a mark is held (米国における) and "either" before two verbs of a modal.
        {"Java is a registered trademark of Oracle in the United States.",
         "Javaは米国におけるOracleの登録商標です。"},
        {"The file must either be included in the package or be available for a fee.",
         "ファイルは、パッケージに含まれるか、有料で利用できなければなりません。"},
        // What a thing may need or where it may apply happens now and then, even in a
        // licence; what a licence's party ceases, and what survives.
        {"Export of this software may require a license.",
         "このソフトウェアの輸出はライセンスが必要なことがあります。"},
        {"The license may not apply to this file.",
         "ライセンスはこのファイルに適用されないかもしれません。"},
        // What lies with someone is there (ユーザーにある); a verb whose Japanese opens with
        // its particle takes the object with it (作者に帰属する); as being is as.
        {"The entire risk is with the user.", "リスク全体はユーザーにあります。"},
        // A right to a thing (陪審裁判に対する権利); a phrase that holds only if there is
        // such a thing (寄与（ある場合）).
        {"You have no right to the software.", "ソフトウェアに対する権利がありません。"},
        // A passage in capitals is prose, the word joined to it by or too; "or otherwise"
        // after a phrase is that way or any other (広告その他で).
        {"There is no warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.",
         "商品性または特定の目的への適合性の保証はありません。"},
        {"The name shall not be used in advertising or otherwise.",
         "名前は広告その他で使用されないものとします。"},
        // The permission without which a thing may not be used is the sentence's, not the
        // deriving's; a phrase after the second of two verbs sharing their object holds for
        // both.
        {"The name of the author may not be used to endorse or promote products derived from "
         "this software without specific prior written permission.",
         "作者の名前は、特定の事前の書面による許可なしにこのソフトウェアから派生している製品を推奨"
         "または宣伝するために使用してはなりません。"},
        // "left" after be is leave's participle; what a notice contains or leaves is in it
        // (に).
        {"If this notice is left in all copies, stop.",
         "この通知がすべてのコピーに残される場合は、停止してください。"},
        {"Except as contained in this notice, the name shall not be used.",
         "この通知に含まれる場合を除き、名前は使用されないものとします。"},
        // So does "except when" a case of its own, and "except that" the one way a thing
        // differs; "except" before a noun leaves out what it names from the things (を除く).
        {"The file is kept except when it is empty.", "空の場合を除き、ファイルは保持されます。"},
        {"It works like cp, except that it never overwrites files.",
         "ファイルを上書きしないという点を除いて、cpのように動作します。"},
        {"All packs except the largest pack are removed.",
         "最も大きなパックを除くすべてのパックは削除されます。"},
        // "suggest, but do not require, that ...": the denied verb after the first, the
        // writers' advice humble and what is not required no must (お勧めしますが、必須では
        // ありません); one or more of the things named (1つ以上).
        {"We suggest, but do not require, that you use one or more of the following phrases.",
         "次のフレーズの1つ以上を使うことをお勧めしますが、必須ではありません。"},
        // "copies of it": its copies (そのコピー), not それの.
        {"You may distribute copies of it.", "そのコピーを配布することができます。"},
        // "and the like" closes a list as "etc." does (フォント、アイコンなど).
        {"The package includes fonts, icons and the like.",
         "パッケージには、フォント、アイコンなどが含まれています。"},
        // After a plural noun and "or", a plural noun before its phrase is the object's next
        // item, not a second verb.
        {"The recipient receives no rights or licenses to the software.",
         "受領者はソフトウェアに権利またはライセンスを受け取りません。"},
        // What is subject to terms comes under them (条件の対象になります); a licence's name is
        // kept as written, a licence naming itself translated.
        {"Your use of the software is subject to these terms.",
         "ソフトウェアの使用はこれらの条件の対象になります。"},
        {"You may use it under the Eclipse Public License.",
         "Eclipse Public Licenseの下でそれを使用することができます。"},
        // "as is" in any quotes; a clause after "and" whose subject has its phrase of
        // including between commas.
        {"The software is provided 'as is'.", "ソフトウェアは「現状のまま」提供されます。"},
        {"THIS SOFTWARE IS PROVIDED BY THE AUTHOR ``AS IS'' AND ANY EXPRESS OR IMPLIED "
         "WARRANTIES ARE DISCLAIMED.",
         "このソフトウェアは、作者によって「現状のまま」提供され、明示的または黙示的な保証は否認"
         "されます。"},
        {"The software is provided \"as is\" and any express or implied warranties, including "
         "the implied warranties of merchantability, are disclaimed.",
         "ソフトウェアは「現状のまま」提供され、商品性の黙示の保証を含めて、明示的または黙示的"
         "な保証は、否認されます。"},
        {"The program prints the errors, if any.", "プログラムはエラー（ある場合）を出力します。"},
        {"Remove the temporary files (if any) after the build.",
         "ビルドの後に一時ファイル（ある場合）を削除してください。"},
        {"The copyright remains with the author.", "著作権は作者に帰属します。"},
        // What a licence forbids be done to a thing with may not is said actively too (see
        // "relating to" above), and so is the second verb of its subject.
        {"Altered versions must be marked as such, and must not be misrepresented.",
         "変更したバージョンは、その旨を明示されなければならず、偽ってはなりません。"},
        {"Modified versions must be plainly marked as such.",
         "改変版は明確にその旨を明示しなければなりません。"},
        {"Altered versions must not be misrepresented as being the original software.",
         "変更したバージョンは元のソフトウェアとして偽ってはなりません。"},
        {"The licensee shall cease use of the software as soon as reasonably practicable.",
         "ライセンシーはソフトウェアの使用を合理的に可能な限り速やかに停止するものとします。"},
        // Two subjects joined by and take the verb's plural form in a condition; a notice
        // appears in a copy as written there (に記載される); what derives from the software
        // is derived (派生).
        {"You may copy the software, provided that the copyright notice and this permission "
         "notice appear in all copies.",
         "著作権表示とこの許諾表示がすべてのコピーに記載される限り、ソフトウェアをコピーする"
         "ことができます。"},
        {"The name of the author may not be used to endorse products derived from this software.",
         "作者の名前は、このソフトウェアから派生している製品を推奨するために使用してはなりません。"},
        // Nothing in a licence is no provision of it; what a licence is intended to do is
        // said actively (意図していません).
        {"Nothing in this license shall be construed as a waiver of any rights.",
         "このライセンスのいかなる規定も権利の放棄として解釈されないものとします。"},
        // What a licence is read as doing: …するものと解釈される.
        {"The license shall not be construed to grant permission to use the trade names of the "
         "Licensor.",
         "ライセンスは、ライセンサーの商号を使用する許可を付与するものと解釈されないものとします。"},
        {"This license is not intended to limit your rights.",
         "このライセンスは権利を制限することを意図していません。"},
        // (what it is meant to be: …であることを)
        {"This page is not intended to be a tutorial.",
         "このページはチュートリアルであることを意図していません。"},
        {"Nothing happened.", "何も起こりませんでした。"},
        // A provision with shall is a licence's: its nothing, terms and parties in their
        // legal sense.
        {"Nothing in this Section shall prevent a party's ability to bring cross-claims or "
         "counter-claims.",
         "このセクションのいかなる規定も交差請求または反訴を提起する当事者の能力を防がないもの"
         "とします。"},
        // Failing to do a duty of a licence (怠る); any of a phrase with a determiner: the
        // one after the whole (その条件のいずれか), before a list as before.
        {"If the licensee fails to pay the fee, this license terminates.",
         "ライセンシーが料金を支払うことを怠る場合、このライセンスは終了します。"},
        {"You must comply with any of its terms.", "その条件のいずれかに従わなければなりません。"},
        {"Copy any of the files.", "ファイルのいずれかをコピーしてください。"},
        // Without anything of any kind: いかなる種類の…もなしに; none of it there
        // at all, いかなる種類の…もありません; elsewhere あらゆる種類の.
        {"The software is provided as is, without warranty of any kind.",
         "ソフトウェアはいかなる種類の保証もなしに、現状のまま提供されます。"},
        {"There is no warranty of any kind.", "いかなる種類の保証もありません。"},
        {"Files of any kind are accepted.", "あらゆる種類のファイルは受け付けられます。"},
        {"The software is distributed without warranties or conditions of any kind.",
         "ソフトウェアはいかなる種類の保証または条件もなしに配布されます。"},
        // What the warranty denied includes, after how it holds, goes before the denial;
        // a participle closing the sentence describes the whole list the clause ends with.
        {"The software is provided as is, without warranty of any kind, express or implied, "
         "including but not limited to the warranties of merchantability.",
         "ソフトウェアは、明示的か黙示的かを問わず、商品性の保証を含むがこれに限定されない、"
         "いかなる種類の保証もなしに、現状のまま提供されます。"},
        // (so with "including without limitation", its comma or none; and 'provided "as-is"
        // and without warranty' is one way of providing with the other)
        {"The software is provided \"as-is\" and without warranty of any kind, express, "
         "implied or otherwise, including without limitation, any warranty of merchantability.",
         "ソフトウェアは、明示的、黙示的その他を問わず、商品性の保証を含むがこれに限定されない、"
         "いかなる種類の保証もなしに「現状のまま」提供されます。"},
        {"The authors are not liable for any claim, damages or other liability, arising from "
         "the use of the software.",
         "作者は、ソフトウェアの使用から生じるいかなる請求、損害、またはその他の責任についても"
         "責任を負いません。"},
        {"The authors are not liable for indirect damages, including lost profits, resulting "
         "from the use of the software.",
         "作者は、ソフトウェアの使用から生じる間接的な損害について失われた利益を含めて責任を"
         "負いません。"},
        // Dealings in a thing and permission from someone are theirs (の).
        {"The name shall not be used to promote dealings in this software without written "
         "authorization from the author.",
         "名前は、作者の書面による許可なしにこのソフトウェアの取引を宣伝するために使用されない"
         "ものとします。"},
        // A program's ability is a feature, a party's its capacity; two words that are
        // adjectives and nouns alike, joined before a noun, are 最小と最大の; a call measured
        // or reported is a program's (呼び出し).
        {"Implemented ability to select the columns.", "列を選択する機能を実装しました。"},
        {"Implemented ability to show information about minimum and maximum call duration in "
         "the call summary output.",
         "呼び出しの要約の出力で最小と最大の呼び出しの時間についての情報を表示する機能を実装しました。"},
        {"Nothing in this Agreement shall limit the ability of a party to bring a claim.",
         "この契約のいかなる規定も請求を提起する当事者の能力を制限しないものとします。"},
        // A notice's suitability for a purpose is the thing's; undesirable keeps its denial; a
        // provision that remains in effect goes on being so.
        {"The author makes no representations about the suitability of this software for any "
         "purpose.",
         "作者は、このソフトウェアのいかなる目的への適合性について表明を行いません。"},
        // The no of a licence's clause reaches an "any" after it: いかなる…も; the liability one
        // accepts is one borne (責任を負う).
        {"The author takes no liability for any use.", "作者はいかなる使用についても責任を負いません。"},
        {"In no event shall the author be liable for any special damages of any kind.",
         "いかなる場合も、作者はいかなる種類の特別な損害について責任を負わないものとします。"},
        {"The authors accept no liability for damages of any kind.",
         "作者はいかなる種類の損害の責任を負いません。"},
        {"The term is valid and enforceable.", "条件は有効で執行可能です。"},
        // What a licence says shall be included in its copies is put there (含める).
        {"The above copyright notice shall be included in all copies of the software.",
         "上記の著作権表示は、ソフトウェアのすべてのコピーに含めるものとします。"},
        // (the of-phrase after "all X or Y" is of both: ソフトウェアのすべてのコピーまたは…)
        {"The notice shall be included in all copies or substantial portions of the Software.",
         "通知は、ソフトウェアのすべてのコピーまたは重要な部分に含めるものとします。"},
        {"Keep all files and directories of the project.",
         "プロジェクトのすべてのファイルとディレクトリを保持してください。"},
        // "express, implied or otherwise" between commas holds either way too.
        {"The software is provided without warranty of any kind, express, implied or otherwise.",
         "ソフトウェアは、明示的、黙示的その他を問わず、いかなる種類の保証もなしに提供されます。"},
        // A licence naming itself "this Public License" is パブリックライセンス; a name closing
        // on it stays a name (Eclipse Public License).
        {"Moral rights are not licensed under this Public License.",
         "人格権はこのパブリックライセンスの下でライセンスされていません。"},
        // A licence's thing "as provided by" or "as defined in" a text is the one it provides.
        {"The notice applies to the exception as provided by Oracle in the LICENSE file.",
         "通知は、LICENSEファイルでOracleが提供する例外に適用されます。"},
        // A licence's terms and conditions are its 条件.
        {"Licensee agrees to be bound by the terms and conditions of this License Agreement.",
         "ライセンシーはこのライセンス契約の条件に拘束されることに同意します。"},
        // The copyright to a thing is the thing's (このソースコードの著作権).
        {"The author hereby disclaims copyright to this source code.",
         "作者はこのソースコードの著作権をここに放棄します。"},
        // A licence's executable is 実行可能ファイル, a manual's 実行ファイル.
        {"You may copy and distribute the resulting executable under the terms of this License.",
         "結果として生じる実行可能ファイルをコピーし、このライセンスの条項の下で配布することができます。"},
        {"The debugger reads the symbols from the executable.",
         "デバッガは実行ファイルからシンボルを読みます。"},
        {"The user accepts responsibility for any undesirable consequences.",
         "ユーザーは望ましくない結果について責任を受け入れます。"},
        {"The remaining provisions shall remain in full force and effect.",
         "残りの規定は完全に有効であり続けるものとします。"},
        // A term in quotes after an article, said to be a thing, is defined (とは); changes made
        // to a thing are its (への), unless they are sent or made there.
        {"A \"contributor\" is any person that distributes its contribution under this license.",
         "「コントリビューター」とは、このライセンスの下でそのコントリビューションを配布するすべての人です。"},
        {"The changes to the parser fix the bug.", "パーサーへの変更はバグを修正します。"},
        {"Send the changes to the maintainer.", "変更をメンテナーに送ってください。"},
        // Nothing herein: no provision of the text; the terms herein are the text's; a risk is
        // borne (負う).
        {"Nothing herein shall be construed as a waiver.",
         "本書のいかなる規定も放棄として解釈されないものとします。"},
        {"The terms herein apply to all copies.", "本書の条項はすべてのコピーに適用されます。"},
        {"You bear the risk of using it.", "それを使用するリスクを負います。"},
        // Participles listed after may be close with an adverb of several words; an adverb of
        // how often before only and the participle is said first, only on the phrase.
        {"This module may be modified, used, copied, and redistributed at your own risk.",
         "このモジュールは、自己の責任で変更、使用、コピー、および再配布することができます。"},
        {"It is usually only used for testing.", "それは通常テストにのみ使われます。"},
        // Who is requested or asked to do a thing is asked to (ように求められます); a thing
        // requested to be done keeps its passive.
        {"Users are requested to send bug reports to the author.",
         "ユーザーは作者にバグ報告を送るように求められます。"},
        // (What a thing requires to be so of another is needed, 必要があります.)
        {"The program requires the library to be installed.",
         "プログラムはライブラリがインストールされている必要があります。"},
        // (So is whom a program requires to do it; the reader asked goes unsaid.)
        {"The program requires the user to enter a password.",
         "プログラムはパスワードを入力するようにユーザーに求めます。"},
        {"The installer will ask you to choose a language.",
         "インストーラーは言語を選ぶように求めます。"},
        // A release note's now with be and a quality says the state it has come to.
        {"The option is now optional.", "オプションは省略可能になりました。"},
        {"The feature is now available.", "機能は利用できるようになりました。"},
        // What it is requested, or also recommended, that be done is asked for; what one may
        // have is what may be so.
        {"It is requested that you send the changes.", "変更を送ることが求められています。"},
        {"It is also recommended that you back up your data.",
         "データをバックアップすることもお勧めします。"},
        {"Under your local laws, you may have additional rights that this license does not grant.",
         "現地の法律の下で、このライセンスが付与しない追加の権利があることがあります。"},
        // A licence as published by a body is the one that body published.
        {"It is distributed under the GNU General Public License as published by the Free "
         "Software Foundation.",
         "それは、Free Software Foundationが公開したGNU General Public Licenseの下で配布されます。"},
        // A phrase of several words set in capitals inside the sentence is still that phrase.
        {"THE AUTHORS ARE NOT LIABLE IN CONNECTION WITH THE SOFTWARE.",
         "作者はソフトウェアに関連して責任を負いません。"},
        // A sentence adverb between commas after the subject is said first.
        {"The fonts and derivatives, however, cannot be released under any other type of license.",
         "ただし、フォントと派生物は、他の種類のライセンスの下でリリースできません。"},
        {"The program, therefore, stops.", "したがって、プログラムは停止します。"},
        {"Furthermore, the file is copied.", "さらに、ファイルはコピーされます。"},
        // (after it a short topic takes no comma of its own, however long the rest)
        {"Furthermore, the program does not need to read the file again and will not copy it "
         "to the disk.",
         "さらに、プログラムは再びファイルを読み込む必要はなく、ディスクにコピーしません。"},
        // After a semicolon, however sets the next statement against the first (…ますが、).
        {"The file is copied; however, the program stops.",
         "ファイルはコピーされますが、プログラムは停止します。"},
        // An act a purpose avoids is kept from happening (再解析するのを避けるために); what
        // one should avoid doing keeps ことを.
        {"The cache is used to avoid reparsing the files.",
         "キャッシュはファイルを再解析するのを避けるために使われます。"},
        {"You should avoid copying the file.", "ファイルをコピーすることを避けるべきです。"},
        // So is one after a phrase or an adverb set before the subject.
        {"For most purposes, however, it is superseded by full-screen editors.",
         "しかし、ほとんどの目的では、フルスクリーンエディタで置き換えられています。"},
        {"In most cases, however, the default is fine.",
         "しかし、ほとんどの場合、デフォルトは良いです。"},
        // Set against a plain fact, しかし; a reservation on what must be, ただし.
        {"However, the old format became popular.", "しかし、古い形式は普及しました。"},
        {"However, the file must be copied.", "ただし、ファイルはコピーしなければなりません。"},
        // (an example opening the sentence stays first, before a condition written after it)
        {"For example a remote branch will be removed if a local branch with the same name "
         "does not exist.",
         "たとえば、同じ名前のローカルブランチが存在しない場合は、リモートブランチが削除されます。"},
        // Bound by terms (条項に拘束される); what one agrees to do takes に.
        {"You agree to be bound by the terms of this license.",
         "このライセンスの条項に拘束されることに同意します。"},
        {"The licensee is bound by the terms of this license.",
         "ライセンシーはこのライセンスの条項に拘束されます。"},
        // (A verb of several words takes its tense from its first word: "are" is a present,
        // "were" a past.)
        {"The licensees are bound by the terms of this license.",
         "ライセンシーはこのライセンスの条項に拘束されます。"},
        {"The licensees were bound by the terms of this license.",
         "ライセンシーはこのライセンスの条項に拘束されました。"},
        {"If the provision cannot be reformed, it shall be severed from this license.",
         "規定が修正できない場合は、このライセンスから切り離されるものとします。"},
        // A term defined, alone or in quotes, is said with とは; other things mean as before.
        {"Contributor means each individual or legal entity that creates a contribution.",
         "コントリビューターとは、コントリビューションを作成する各個人または法人を意味します。"},
        {"\"Contributor\" means each individual or legal entity that creates a contribution.",
         "「コントリビューター」とは、コントリビューションを作成する各個人または法人を意味し"
         "ます。"},
        {"The red light means an error.", "赤いライトはエラーを意味します。"},
        // In a licence what a term means is a noun phrase, however it reads; rights are
        // exercised (行使する), an entity in a licence is a body (団体).
        {"Licensor means the individual or entity granting rights under this license.",
         "ライセンサーとは、このライセンスの下で権利を付与する個人または団体を意味します。"},
        {"You may exercise the rights granted under this license.",
         "このライセンスの下で付与される権利を行使することができます。"},
        // thereof after a noun: of the thing just named (その変更); breach a term (違反する).
        {"This license applies to the software and any modifications thereof.",
         "このライセンスはソフトウェアとその変更に適用されます。"},
        {"The license terminates if you breach any of its terms.",
         "あなたがその条項のいずれかに違反する場合、ライセンスは終了します。"},
        // What laws govern conforms to them (法律に準拠する); a committee still governs.
        {"This license shall be governed by the laws of Japan.",
         "このライセンスは日本の法律に準拠するものとします。"},
        {"The project is governed by a committee.", "プロジェクトは委員会によって支配されます。"},
        {"You agree to indemnify and hold harmless the licensor from any claims.",
         "ライセンサーを補償し、請求から免責することに同意します。"},
        {"The licensor may assign this agreement to any third party.",
         "ライセンサーは任意の第三者にこの契約を譲渡することができます。"},
        // An adverb closing a request said by a formula goes before it.
        {"Please contact us today.", "今日お問い合わせください。"},
        // The damages a notice disclaims, the last adjective after ", or"; what it does not
        // represent (表明); documentation in a licence is its 文書.
        {"The authors are not liable for any direct, indirect, special, incidental, or "
         "consequential damages.",
         "作者は、いかなる直接的、間接的、特別、付随的、または結果的な損害についても責任を負いません。"},
        // Otherwise right after a verb with no object is in another way (異なる方法で).
        {"Many platforms operate otherwise.", "多くのプラットフォームは異なる方法で動作します。"},
        // An option with its other name in brackets as a condition's subject.
        {"Delete the file if --remove (-u) is specified.",
         "--remove（-u）が指定された場合は、ファイルを削除してください。"},
        // "FILE(s)": the placeholder, one or several (FILE).
        {"Overwrite the specified FILE(s) repeatedly.", "指定されたFILEを繰り返して上書きしてください。"},
        // A passage in capitals inside a sentence is prose, its capitals no names.
        {"The software is distributed without warranties OF ANY KIND.",
         "ソフトウェアはいかなる種類の保証もなしに配布されます。"},
        // What a licence's redistributions must contain is what each of them must carry.
        {"Redistributions must contain a verbatim copy of this document.",
         "再配布では、この文書の逐語的なコピーを含めなければなりません。"},
        // (and what must accompany a thing is added to it: …には、…を添付しなければなりません)
        {"The licensed program must be accompanied by a copy of this license.",
         "ライセンスされたプログラムには、このライセンスのコピーを添付しなければなりません。"},
        // A duty one alone has is said as the duty, then whose it is (…責任は、…だけにあります).
        {"The user is solely responsible for backing up the data.",
         "データをバックアップする責任は、ユーザーだけにあります。"},
        // What a licence's party assumes is a liability taken on, no clause.
        {"We assume no liability related to the software.",
         "私たちはソフトウェアに関連付けられる責任を負いません。"},
        // (so is a warranty of any kind that is made none: いかなる種類の保証も行いません)
        {"The author makes no warranty of any kind with respect to this product.",
         "作者はこの製品に関していかなる種類の保証も行いません。"},
        // (whom one is liable to: に対して)
        {"The author is not liable to any party for damages.",
         "作者はいかなる当事者に対しても損害について責任を負いません。"},
        {"The author shall not be liable even if advised of the possibility of such damage.",
         "そのような損害の可能性について知らされている場合でも、作者は責任を負わないものと"
         "します。"},
        // "such" and a singular the sentence named before is that one (その規定); a quality
        // a provision is held or found is what it is judged (無効と判断された); "if any" and a
        // singular is whichever one (いずれかの).
        {"If any provision is held invalid, such provision shall be reformed.",
         "いずれかの規定が無効と判断された場合、その規定は修正されるものとします。"},
        // (one declared so is declared it, 無効または執行不能と宣言された)
        {"If any provision is declared invalid or unenforceable, such provision shall be "
         "reformed.",
         "いずれかの規定が無効または執行不能と宣言された場合、その規定は修正されるものとします。"},
        {"If you bring a patent claim against any contributor, your patent license ends.",
         "あなたがいずれかのコントリビューターに対して特許請求を提起する場合、特許ライセンスは"
         "終了します。"},
        // What a thing is about (relating to, pertaining to) describes it, and every item of
        // a list it closes (ソフトウェアに関する広告または宣伝).
        {"The names may not be used in advertising or publicity relating to the software "
         "without permission.",
         "名前は、ソフトウェアに関する広告または宣伝で許可なしに使用してはなりません。"},
        // So does what a piece of information is about, after the verb too; "for information
        // about X" sets the scene (Xについての情報は).
        {"The program displays information about the packages.",
         "プログラムはパッケージについての情報を表示します。"},
        {"This option suppresses warnings about unused variables.",
         "このオプションは未使用の変数についての警告を抑制します。"},
        // (one comma between two phrases that each close on one)
        {"Permission is hereby granted to deal in the Software without restriction, including "
         "without limitation the rights to use copies of the Software.",
         "ソフトウェアのコピーを使用する権利を含むがこれに限定されない、制限なしにソフトウェアを"
         "扱うことがここに許可されます。"},
        // A second participle after the grounds of a whether is said before the first.
        {"In no event shall the author be liable for any damages resulting from loss of use, "
         "whether in an action of contract or other tortious action, arising out of the use of "
         "this software.",
         "契約またはその他の不法行為のいずれであるかを問わず、いかなる場合も、作者は、この"
         "ソフトウェアの使用から生じる、使用の損失から生じるいかなる損害についても責任を負わないもの"
         "とします。"},
        // What an adjective after its noun is needed for goes before it (…ために必要な範囲).
        {"You may modify the code to the extent necessary to fix the bug.",
         "バグを修正するために必要な範囲でコードを変更することができます。"},
        // An adverb between commas before the last phrase says how the clause holds, first.
        {"The licensor disclaims all warranties, express or implied, with respect to the software.",
         "ライセンサーは、明示的か黙示的かを問わず、ソフトウェアに関してすべての保証を否認"
         "します。"},
        {"The licensor makes no representations about the suitability of this software.",
         "ライセンサーは、このソフトウェアの適合性について表明を行いません。"},
        {"This notice must appear in supporting documentation.",
         "この通知は付属の文書に記載されなければなりません。"},
        {"The documentation is available as info pages.", "説明書はinfoページとして利用できます。"},
        // Gerunds listed with commas share the last one's object ("or otherwise using": in
        // some other way).
        {"By copying, installing or otherwise using the software, you agree to these terms.",
         "ソフトウェアをコピー、インストール、またはその他の方法で使用することで、これらの"
         "条件に同意します。"},
        {"By using, copying, and/or modifying the file, you accept the license.",
         "ファイルを使用、コピー、および/または変更することで、ライセンスを受け入れます。"},
        // What a thing is given out without, closing the sentence, is what there is not; the it
        // of "in the hope that it ..." is the thing itself.
        {"The library is distributed in the hope that it will be useful, but without any "
         "warranty; without even the implied warranty of merchantability.",
         "ライブラリは、有用であることを願って配布されますが、いかなる保証もありません。商品性の"
         "黙示の保証さえありません。"},
        {"The file is provided, but without support.", "ファイルは提供されますが、サポートはありません。"},
        // The implied warranty alone is 黙示の; after "express", "expressed" or "explicit or" the
        // pair keeps one form, 明示的または黙示的な.
        {"There is no expressed or implied warranty for the library.",
         "ライブラリには明示的または黙示的な保証はありません。"},
        // A grant's phrases between commas before what it permits; whom it is granted to, by a
        // clause, first (…人に対して、), any person so described being every one (すべての人);
        // a license granted to do it (…するライセンス).
        {"Permission is hereby granted, free of charge, to any person obtaining a copy of this "
         "software, to deal in the Software without restriction.",
         "このソフトウェアのコピーを入手するすべての人に対して、制限なしにソフトウェアを扱うことが"
         "ここに無償で許可されます。"},
        // The name a licence gives in quotes, in brackets (以下「ソフトウェア」); a person's
        // or a licence's permit is a permission (…ことを許可する), the infinitive after a
        // passive clause of to whom is the permit's; "including without limitation" is
        // を含むがこれに限定されない.
        {"Permission is hereby granted, free of charge, to any person obtaining a copy of this "
         "software and associated documentation files (the \"Software\"), to deal in the "
         "Software without restriction, including without limitation the rights to use, copy, "
         "modify, merge, publish, distribute, sublicense, and/or sell copies of the Software, "
         "and to permit persons to whom the Software is furnished to do so, subject to the "
         "following conditions.",
         "次の条件に従うことを条件として、このソフトウェアと関連する文書ファイル（以下「ソフトウェア」）"
         "のコピーを入手するすべての人に対して、ソフトウェアのコピーを使用、コピー、変更、結合、公開、"
         "配布、サブライセンス、および/または販売する権利を含むがこれに限定されない、制限なしに"
         "ソフトウェアを扱い、ソフトウェアが提供される人がそうすることを許可することがここに無償で許可されます。"},
        {"This library (the \"Library\") is free software.",
         "このライブラリ（以下「ライブラリ」）はフリーソフトウェアです。"},
        {"You may allow users to copy the file.",
         "ユーザーがファイルをコピーすることを許可することができます。"},
        // What a thing is for use in or with is where it is to be used (…で使用するために).
        {"This product includes software developed by the OpenSSL Project for use in the "
         "OpenSSL Toolkit.",
         "この製品には、OpenSSLツールキットで使用するためにOpenSSL Projectによって開発される"
         "ソフトウェアが含まれています。"},
        // A compound closing with license takes its infinitive as license does.
        {"Each Contributor grants to You an irrevocable copyright license to use the Work.",
         "各コントリビューターは、あなたに作品を使用する取消不能な著作権ライセンスを付与します。"},
        // (the acts a copyright or patent licence lists: publicly display, offer to sell,
        // prepare Derivative Works of)
        {"Each Contributor grants to You a copyright license to reproduce, prepare Derivative "
         "Works of, publicly display, publicly perform, sublicense, and distribute the Work.",
         "各コントリビューターは、あなたに作品を複製し、派生作品を作成し、公に表示し、公に実演し、"
         "サブライセンス、および配布する著作権ライセンスを付与します。"},
        {"Each Contributor grants to You a patent license to make, use, offer to sell, sell, "
         "import, and otherwise transfer the Work.",
         "各コントリビューターは、あなたに作品を作り、使用し、販売の申し出をし、販売、インポートし、"
         "その他の方法で転送する特許ライセンスを付与します。"},
        {"License is hereby granted to use this software.",
         "このソフトウェアを使用するライセンスがここに付与されます。"},
        {"License to copy and use this software is granted.",
         "このソフトウェアをコピーし、使用するライセンスが付与されています。"},
        // What arises from, out of or in connection with one thing (…から、またはそれに関連して
        // 生じる); any denied before a particle of two kana takes も after it (についても).
        {"The authors shall not be liable for any claim arising from, out of or in connection "
         "with the software.",
         "作者は、ソフトウェアから、またはそれに関連して生じるいかなる請求についても責任を負わない"
         "ものとします。"},
        {"In no event shall the authors be liable for any claim, damages or other liability "
         "arising from the software.",
         "いかなる場合も、作者は、ソフトウェアから生じるいかなる請求、損害、またはその他の責任に"
         "ついても責任を負わないものとします。"},
        {"The authors shall not be liable for any claim.",
         "作者はいかなる請求についても責任を負わないものとします。"},
        // A participle alone with by or under opening the sentence says what the thing is
        // (…の下でライセンスされています); a licence's version after its comma follows it.
        {"Released under the GNU General Public License.",
         "GNU General Public Licenseの下でリリースされています。"},
        {"Licensed under the Apache License, Version 2.0 (the \"License\"); you may not use "
         "this file except in compliance with the License.",
         "Apache License、バージョン2.0（以下「ライセンス」）の下でライセンスされています。ライセンスに"
         "従う場合を除き、このファイルを使用してはなりません。"},
        // Arising in any way out of is arising out of; the grounds of a whether may close
        // with "or" inside their "of" phrase; what a noun includes, in brackets after it, may
        // part its items by semicolons (…（…、または…を含むがこれに限定されない）).
        {"In no event shall the author be liable for any damages, whether in an action of "
         "contract, negligence or other tortious action, arising in any way out of the use of "
         "this software.",
         "契約、過失、またはその他の不法行為のいずれであるかを問わず、いかなる場合も、作者は、"
         "このソフトウェアの使用から生じる損害について責任を負わないものとします。"},
        {"In no event shall the authors be liable for any damages however caused and on any "
         "theory of liability, whether in contract, strict liability, or tort (including "
         "negligence or otherwise) arising in any way out of the use of this software, even if "
         "advised of the possibility of such damage.",
         "いかなる場合も、そのような損害の可能性について知らされている場合でも、契約、厳格責任、"
         "または不法行為（過失その他を含む）のいずれによるかを問わず、作者は、このソフトウェアの"
         "使用から生じる損害について原因のいかんを問わずいかなる責任の理論によっても責任を負わない"
         "ものとします。"},
        {"In no event shall the authors be liable for any damages (including, but not limited "
         "to, loss of use; or business interruption).",
         "いかなる場合も、作者は、損害（使用の損失、または業務の中断を含むがこれに限定されない）に"
         "ついて責任を負わないものとします。"},
        // A postal address after a name and its comma is said as written after it.
        {"If not, write to the Free Software Foundation, Inc., 51 Franklin Street, Fifth Floor, "
         "Boston, MA 02110-1301 USA.",
         "そうでない場合は、Free Software Foundation, Inc.、51 Franklin Street, Fifth Floor, "
         "Boston, MA 02110-1301 USAに書いてください。"},
        // Under "unless", the last of participles joined by "or" is the one denied; the
        // preposition a passive leaves behind ("agreed to in writing") is the verb's.
        {"Unless required by law or agreed to in writing, the program is distributed without "
         "warranty.",
         "法律で必要とされ、または書面で同意されていない限り、プログラムは保証なしに配布されます。"},
        // "with the proviso that" is a condition (…という条件で); one takes on a
        // responsibility as one bears it (負う); "however you like" is 好きなように.
        {"You may use this code however you like, with the proviso that the author takes on no "
         "responsibility.",
         "作者が責任を負わないという条件で、このコードを好きなように使うことができます。"},
        // Whatsoever after a noun of any only stresses it, the participle after it still
        // describes it; no more than an amount is 以下, an amount plus another is …に…を
        // 加えた額, and what comes at a price is for it で.
        {"In no event shall the author be liable for any damages whatsoever resulting from "
         "loss of use, data or profits.",
         "いかなる場合も、作者は、使用、データ、または利益の損失から生じるいかなる損害についても"
         "責任を負わないものとします。"},
        {"The source code must be available for no more than the cost of distribution plus a "
         "nominal fee.",
         "ソースコードは、ディストリビューションの費用にわずかな手数料を加えた額以下で利用できなければ"
         "なりません。"},
        // What would be appreciated is welcome if there is one (あればありがたいです); and/or
        // is および/または, between verbs and between nouns; two verbs of one it share the
        // ending and the phrase after them (再配布および/または変更), and the versions a licence
        // may be go in brackets after it; a participle on the last of nouns joined by and/or
        // describes both, said first, and what comes with the distribution is と共に.
        {"If you use this software in a product, an acknowledgment in the product documentation "
         "would be appreciated but is not required.",
         "製品でこのソフトウェアを使用する場合は、製品の文書の謝辞があればありがたいですが、"
         "必要ありません。"},
        {"You may modify the software and/or distribute copies of it.",
         "ソフトウェアを変更し、および/またはそのコピーを配布することができます。"},
        {"These notices must be kept in the documentation and/or software.",
         "これらの通知は、説明書および/またはソフトウェアに保持しなければなりません。"},
        {"This program is free software; you can redistribute it and/or modify it under the "
         "terms of the GNU General Public License as published by the Free Software "
         "Foundation; either version 2 of the License, or (at your option) any later version.",
         "このプログラムはフリーソフトウェアです。Free Software Foundationが公開したGNU General "
         "Public License（ライセンスのバージョン2、または（あなたの選択により）以降のバージョンの"
         "どちらか）の条項の下で再配布および/または変更できます。"},
        {"You can redistribute it and modify it under the terms of the license.",
         "ライセンスの条項の下で再配布および変更できます。"},
        {"Redistributions in binary form must reproduce the above copyright notice, this list "
         "of conditions and the following disclaimer in the documentation and/or other "
         "materials provided with the distribution.",
         "バイナリ形式での再配布では、配布と共に提供される文書および/またはその他の資料で上記の"
         "著作権表示、この条件の一覧、および次の免責条項を複製しなければなりません。"},
        {"Redistribution and use in source and binary forms, with or without modification, are "
         "permitted provided that the following conditions are met.",
         "次の条件が満たされることを条件として、変更の有無にかかわらず、ソース形式およびバイナリ"
         "形式での再配布と使用は、許可されています。"},
        // A subject listed with commas before ", or" keeps its "no" and every noun an item.
        {"No written agreement, license, or royalty fee is required.",
         "書面による契約、ライセンス、またはロイヤリティは必要ありません。"},
        // "either" before two phrases of one preposition joined by "or" only announces the
        // choice, inside the clause or after its comma.
        {"The package can be installed either from the archive or from the source.",
         "パッケージは、アーカイブまたはソースからインストールできます。"},
        {"The package can be installed, either from the archive or from the source.",
         "パッケージは、アーカイブまたはソースからインストールできます。"},
        // A headword of several words may hold commas ("including, but not limited to,").
        {"The authors disclaim any warranties, including, but not limited to, the implied "
         "warranties.",
         "作者は黙示の保証を含むがこれに限定されない、いかなる保証も否認します。"},
        // Two participles with their own prepositions before one object: the object with the
        // first, それ with the second.
        {"Any software derived from or based on this library is covered by this license.",
         "このライブラリから派生している、またはそれに基づくソフトウェアは、このライセンスの対象"
         "です。"},
        // What a licence covers is its object; the second agent of "not ..., but instead by"
        // covers it instead.
        {"The file is NOT covered by the above copyright, but instead by the terms of the GPL.",
         "ファイルは、上記の著作権の対象ではなく、代わりにGPLの条項の対象です。"},
        {"Any software derived from or distributed with this library is covered.",
         "このライブラリから派生しており、またはそれと共に配布されたソフトウェアは対象とされます。"},
        // Not obligated to do it: no duty (そうする義務はありません); what must remain intact
        // stays as it is.
        {"You are not obligated to do so.", "そうする義務はありません。"},
        {"Any copyright information in the file must remain intact.",
         "ファイルの著作権情報はそのまま残らなければなりません。"},
        // A company's name with its ", Inc." is kept as written; "makes no X and ..." joins
        // the denied verb as 行わず.
        {"RSA Data Security, Inc. makes no representations.",
         "RSA Data Security, Inc.は表明を行いません。"},
        {"The licensor makes no representations and assumes no liability.",
         "ライセンサーは表明を行わず、責任を負いません。"},
        {"This software is copyrighted by Sun Microsystems, Inc. and other parties.",
         "このソフトウェアの著作権はSun Microsystems, Inc.やその他の当事者が保有しています。"},
        // What is not to be done is a duty not to (削除してはいけません).
        {"The notices are not to be removed.", "通知は削除してはいけません。"},
        // ", but" and a gerund with its pronoun before be: a clause of its own.
        {"You may copy the document, but changing it is not allowed.",
         "文書をコピーすることができますが、変更することは許可されていません。"},
        // The choice in brackets before the second of two phrases.
        {"You may use version 2 of the license, or (at your option) any later version.",
         "ライセンスのバージョン2、または（あなたの選択により）以降のバージョンを使用することが"
         "できます。"},
        {"You may distribute the software under the terms of your choice.",
         "あなたが選んだ条件の下でソフトウェアを配布することができます。"},
        {"As long as you retain this notice you can do whatever you want with this stuff.",
         "この通知を保持する限り、このもので好きなことを行うことができます。"},
        {"Notwithstanding the above, you may distribute the software.",
         "上記にかかわらず、ソフトウェアを配布することができます。"},
        // A pronoun in quotes is a term defined, said (「あなた」とは).
        {"\"You\" means the licensee.", "「あなた」とは、ライセンシーを意味します。"},
        // A noun that is also an adjective before a participle with its object is the noun
        // described (権利を行使する個人).
        {"Licensee means an individual exercising rights under this License.",
         "ライセンシーとは、このライセンスの下で権利を行使する個人を意味します。"},
        // Grounds joined in one phrase, and what the last includes in brackets.
        {"The authors shall not be liable, whether in contract, strict liability, or tort "
         "(including negligence or otherwise).",
         "契約、厳格責任、または不法行為（過失その他を含む）のいずれによるかを問わず、作者は、"
         "責任を負わないものとします。"},
        {"The author is not liable for any damages, however caused.",
         "作者は、原因のいかんを問わず、いかなる損害についても責任を負いません。"},
        {"The author is not liable for any damages however caused and on any theory of "
         "liability.",
         "作者は、いかなる損害についても原因のいかんを問わずいかなる責任の理論によっても責任を"
         "負いません。"},
        // Of any character in a licence is of any nature (いかなる性質の); a manual's any
        // character is a character.
        {"The contributor shall not be liable for damages of any character.",
         "コントリビューターはいかなる性質の損害について責任を負わないものとします。"},
        {"Match any character.", "任意の文字に一致してください。"},
        // The State of X: X州.
        {"This license is governed by the laws of the State of New York.",
         "このライセンスはニューヨーク州の法律に準拠します。"},
        {"The state of the file is saved.", "ファイルの状態は保存されます。"},
        // An adjective and a comma before a noun of several words.
        {"The name may not be used without specific, written prior permission.",
         "名前は特定の事前の書面による許可なしに使えません。"},
        // The object of the act permitted may be two nouns; what it is used for is the act's.
        {"Permission to use this software and its documentation for any purpose is hereby granted.",
         "あらゆる目的のためにこのソフトウェアとその文書を使用する許可がここに付与されます。"},
        // A title after entitled/titled, in quotes of several words too; words of licences.
        {"A copy of the license is included in the section entitled \"GNU Free Documentation License\".",
         "ライセンスのコピーが「GNU Free Documentation License」という題名のセクションに含まれます。"},
        {"Delete any section Entitled \"Endorsements\".",
         "「Endorsements」という題名のセクションを削除してください。"},
        {"Object form shall mean any form resulting from mechanical transformation or translation of a Source form.",
         "オブジェクト形式とは、機械的な変形またはソース形式の翻訳から生じる形式を意味するものとします。"},
        {"You may opt to apply the terms of the ordinary GNU General Public License instead of this License.",
         "このライセンスの代わりに通常のGNU General Public Licenseの条項を適用することを選択することができます。"},
        {"The file must include a reference directing the user to the copy of this License.",
         "ファイルは、ユーザーをこのライセンスのコピーに案内する参照を含まなければなりません。"},
        // "Rather," opening a sentence sets it against the one before; before an adjective
        // it grades.
        {"Rather, the intent is to exercise the right to control the distribution.",
         "むしろ、意図はディストリビューションを制御する権利を行使することです。"},
        {"The program is rather slow.", "プログラムはかなり遅いです。"},
        // An item of a list opens like a sentence after its label, with or without "(".
        {"a) Convey the object code in a physical product.",
         "a）物理的な製品でオブジェクトコードを伝達してください。"},
        {"(b) Accompany it with a written offer.", "（b）書面による申し出でそれを添付してください。"},
        {"In addition, mere aggregation of another work with the Program does not bring the other work under the scope of this License.",
         "さらに、プログラムとの別の作品の単なる集約は、このライセンスの範囲の下で他の作品を持ってきません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A name the system dictionary spells in Latin letters keeps the case the text writes it in; a
// user's own spelling of a name ("GitHub") is what the user registered.
TEST(SystemDictionary, LatinNamesKeepTheirCase) {
    std::string error;
    auto lex = loadSystemLexicon(WB_TRANSFER_SYSTEM_DIC, &error);
    ASSERT_TRUE(lex) << error;
    auto user = lexiconFromTsv("github\tPN\tGitHub\n", 10, &error);
    ASSERT_TRUE(user) << error;
    Transfer t({user, lex});
    const PoliteCase cases[] = {
        {"The manual is written in texinfo.", "マニュアルはtexinfoで書かれます。"},
        {"The manual is written in Texinfo.", "マニュアルはTexinfoで書かれます。"},
        {"The code is kept on github.", "コードはGitHubに保持されます。"},
        // (a name the dictionary spells in lower case too; not the capital opening a sentence)
        {"Use Git to track changes.", "変更を追跡するには、Gitを使用してください。"},
        {"Ccache reads the configuration.", "ccacheは設定を読み込みます。"},
        {"The makefile lists the inode numbers.", "makefileはinode番号を一覧表示します。"},
        // A placeholder in capitals is no word of a headword, nor prose with the article
        // opening the sentence; a short word in capitals may be ("OK button").
        {"A FILE argument that does not exist is created.", "存在しないFILE引数が作成されます。"},
        {"Sparse SOURCE files are detected.", "スパースなSOURCEファイルは検出されます。"},
        {"Click the OK button.", "OKボタンをクリックしてください。"},
        // A function named in code beside it is a program's (関数); alone, a feature.
        {"The mpfr_dump function is described in the manual.",
         "mpfr_dump関数はマニュアルで説明されています。"},
        {"This function is useful.", "この機能は役に立ちます。"},
        // So is one of a sentence of headers, data types or what it returns; an option's
        // function is a feature of its command.
        {"The headers describe each function and data type.", "ヘッダーは各関数とデータ型を説明します。"},
        {"Each function returns a pointer to the buffer.", "各関数はバッファにポインターを返します。"},
        {"The --hctosys function sets the system time.", "--hctosys機能はシステム時刻を設定します。"},
        // Copying outside a licence is making a copy (コピー).
        {"The tool resumes copying after the signal.", "ツールはシグナルの後にコピーを再開します。"},
        // "file" is a noun but where a report is filed ("file bugs"), or where it names the
        // command before its verb.
        {"The release is provided as a tar file called gdb.tar.gz.",
         "リリースはgdb.tar.gzというtarファイルとして提供されます。"},
        {"File operations are done first.", "ファイル操作は最初に行われます。"},
        {"The split files are overwritten.", "分割ファイルは上書きされます。"},
        {"You can file bugs on the tracker.", "トラッカーでバグを報告できます。"},
        {"Normally file translates unprintable characters.", "通常、fileは印字不可能な文字を変換します。"},
        // Libraries documentation names in Latin letters (not カイロ, 蕁麻, ギトラブ); whom a
        // sentence thanks keeps the name as written, elsewhere a known given name is said.
        {"The integration of Pango with Cairo is complete.", "CairoとのPangoの統合は完了しています。"},
        {"Nettle is a cryptographic library.", "Nettleは暗号のライブラリです。"},
        {"Thanks to Paul Schaub and Justus Winter for reporting these problems.",
         "これらの問題を報告してくれたPaul SchaubとJustus Winterに感謝します。"},
    };
    expectPoliteTranslations(t, std::begin(cases), std::end(cases));
}

// Words not understood are said one by one: a lower-case word never takes the sense of a
// name spelt like it ("may" is no month, "will" no William), and the "will" of what is to
// come has no word of its own (not 意志); the capitalised month keeps its sense.
TEST(SystemDictionary, WordsNotUnderstoodTakeNoNamesSense) {
    std::string error;
    auto lex = loadSystemLexicon(WB_TRANSFER_SYSTEM_DIC, &error);
    ASSERT_TRUE(lex) << error;
    Transfer t({lex});
    TransferOptions polite;
    polite.polite = true;
    for (const char* s : {"The root directory may or may not change.",
                          "The settings there will override those found in the file."}) {
        const std::string out = t.translate(s, polite).output();
        for (const char* wrong : {"五月", "ウィル", "意志"})
            EXPECT_EQ(out.find(wrong), std::string::npos) << s << " -> " << out;
    }
    EXPECT_NE(t.translate("In May 2000, the team moved to the new office.", polite)
                  .output()
                  .find("2000年5月、"),
              std::string::npos);
}

// Where a clause is not understood, a modal is said with its verb (公開されてはいけません,
// not なきゃ or してもいい word by word), and the then after a condition has no word of its own.
TEST(SystemDictionary, WordsNotUnderstoodKeepModalsAndConditions) {
    std::string error;
    auto lex = loadSystemLexicon(WB_TRANSFER_SYSTEM_DIC, &error);
    ASSERT_TRUE(lex) << error;
    Transfer t({lex});
    TransferOptions polite;
    polite.polite = true;
    const struct {
        const char* english;
        const char* said;
    } cases[] = {
        {"It should be considered \"confidential\", and must not be exposed in untrusted environments.",
         "公開されてはいけません"},
        {"The fonts may be sold as part of a package but no copy of one or more of the fonts may "
         "be sold by itself.",
         "単独で販売できません"},
        {"If a new, modified or removed .network file is found, then all interfaces are reconfigured.",
         "すべてのインターフェースは再設定されます"},
        // (a request after ", but" stays a request)
        {"Users also have the Trusted option available to disable even the warnings, but be "
         "sure to understand the implications.",
         "必ず影響を理解してください"},
    };
    for (const auto& c : cases) {
        auto r = t.translate(c.english, polite);
        const std::string out = r.output();
        EXPECT_NE(out.find(c.said), std::string::npos) << c.english << " -> " << out;
        for (const char* wrong : {"なきゃ", "してもいい", "その後"})
            EXPECT_EQ(out.find(wrong), std::string::npos) << c.english << " -> " << out;
        expectConsistent(c.english, r);
    }
}

// A statement closed before a comma, with more of the sentence after it, goes on in its
// connective form up to the statement that closes the sentence (never …ます、 mid-sentence);
// before a request it ends; an example closing the sentence after it is set in brackets; a
// word that links the two itself keeps it. Words after it making no statement of their own
// go on from it too.
TEST(SystemDictionary, AStatementBeforeACommaGoesOn) {
    std::string error;
    auto lex = loadSystemLexicon(WB_TRANSFER_SYSTEM_DIC, &error);
    ASSERT_TRUE(lex) << error;
    Transfer t({lex});
    const PoliteCase cases[] = {
        {"The package also supports many options, most of them are rarely used.",
         "パッケージは多くのオプションもサポートしており、それらのほとんどはまれに使われます。"},
        {"There are many users in the group, most of them are new.",
         "グループに多くのユーザーがおり、彼らのほとんどは新しいです。"},
        {"The default is to build the library, then to install it in the system.",
         "デフォルトでは、ライブラリをビルドし、その後システムにインストールします。"},
        {"The tests change your configuration, run the server if started as root.",
         "テストは設定を変更し、rootとして開始された場合は、サーバーを実行します。"},
        {"The program stops, the user copies the file.",
         "プログラムは停止します。ユーザーはファイルをコピーします。"},
        {"There are complete instructions in the manual, section Bugs.",
         "マニュアルに完全な説明があり、セクションBugs。"},
        // (so does a request before a statement of its own)
        {"Include the following items, some of which can be found in the log.",
         "次の項目を含めてください。そのうち一部はログにあります。"},
        {"The daemon writes a message to the log, for example a warning about the disk.",
         "デーモンは、メッセージをログに書き込みます（たとえばディスクについての警告）。"},
        // (so does one with a remark in brackets before its comma; a clause of a case keeps
        // its remark before the comma that closes it)
        {"The string is interpreted as a (relative or absolute) path, and the file is loaded "
         "from that path.",
         "文字列は、（相対的または絶対的）パスとして解釈され、ファイルはそのパスから読み込まれます。"},
        {"The value is read from the file (by default /etc/foo), and the program starts.",
         "値は、ファイルから読み込まれ（デフォルトでは/etc/foo）、プログラムは起動します。"},
        {"If more than one file is given (for example, a list of names), the value is larger.",
         "複数のファイルが指定された場合（たとえば、名前の一覧）、値はより大きいです。"},
    };
    expectPoliteTranslations(t, std::begin(cases), std::end(cases));
    TransferOptions polite;
    polite.polite = true;
    const std::string however =
        t.translate("This option is safe, however, to use with the backup tool.", polite).output();
    EXPECT_EQ(however.find("であり、しかし"), std::string::npos) << however;
}

// A which after a comma or a bracket whose clause joins nothing before it speaks of what was
// just said: a statement of its own about it (これは…), never the question word どれ.
TEST(SystemDictionary, AWhichJoinedToNothingSpeaksOfWhatWasSaid) {
    const PoliteCase cases[] = {
        {"Shared objects are loaded only if they have the bit enabled (which is not typical).",
         "共有オブジェクトは、ビットが有効になっている場合にのみ読み込まれます"
         "（これは一般的ではありません）。"},
        {"All parameters are reset (except $0, which remains unchanged).",
         "すべてのパラメーターはリセットされます（$0を除いて、これは変更されていないままです）。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// After a preposition, a word in -ing that is nothing but a verb opens the act the phrase
// speaks of (…を使用することの問題), so does being before what the thing is or what is done to
// it, and an adverb of the act may stand between; after with, such a word describes the things.
TEST(SystemDictionary, AnActAfterAPreposition) {
    const PoliteCase cases[] = {
        {"The warning lists the problems of using small inode sizes.",
         "警告は小さなinodeのサイズを使用することの問題を一覧表示します。"},
        {"The option is useful in avoiding false positives.",
         "オプションは誤検出を避けることに役立ちます。"},
        {"The output can be optimized for parsing or for easy readability.",
         "出力は、解析することまたは簡単な可読性に最適化できます。"},
        // (what a thing is fitted to, no purpose; a British spelling too)
        {"The code is heavily optimised for reading.", "コードは読み込みに大幅に最適化されます。"},
        {"You can fix it by always preferring a certain task.",
         "特定の作業を常に好むことでそれを修正できます。"},
        {"The file is protected against being overwritten by accident.",
         "ファイルは事故で上書きされることに対して守られています。"},
        {"The file was moved to being a configuration file.",
         "ファイルは設定ファイルであることに移動されました。"},
        {"The version is in the process of being changed.", "バージョンは変更されることの途中です。"},
        {"It is meant for use with conforming systems.",
         "それは準拠システムで使用するために意味されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An infinitive among words not understood, or closing the sentence after a condition written
// after the clause, says what the clause is for (…を防ぐために), its object before its verb;
// one joined by and or then to an infinitive before it is a second act, no purpose.
TEST(SystemDictionary, AnInfinitiveNotUnderstoodSaysWhatItIsFor) {
    std::string error;
    auto lex = loadSystemLexicon(WB_TRANSFER_SYSTEM_DIC, &error);
    ASSERT_TRUE(lex) << error;
    Transfer t({lex});
    TransferOptions polite;
    polite.polite = true;
    const struct {
        const char* english;
        const char* said;
        const char* notSaid;
    } cases[] = {
        {"The tokens have to be quoted properly when set from a shell, to prevent their "
         "expansion as shell variables.",
         "シェル変数として拡大を防ぐために", "に拡大"},
        {"This is to ensure that unzip -a on Unix will get back an exact copy of the original "
         "file, to undo the effect of zip -l.",
         "zip -lの効果を元に戻すために", "にzip"},
        // (after a condition written after the clause, the purpose is said before the clause)
        {"Restart the service if it fails, to make sure the changes are applied.",
         "確認するために、サービスを再起動してください。", "確認するために。"},
        // (what one is to be able to do is said with ように)
        {"Ship the key in its own package, to be able to distribute updates later.",
         "後で更新を配布できるように、", "できるために"},
        {"It is best to be able to distribute updates later.", "後で更新を配布できるように",
         "有能"},
        {"The default behavior is to build flex, then to use that flex to build flex again.",
         "その後そのflexを使って", "ビルドするために"},
        {"It is possible to run different versions simultaneously, and indeed to run the same "
         "version on separate clusters.",
         "同じバージョンを実行します", "実行するために"},
    };
    for (const auto& c : cases) {
        auto r = t.translate(c.english, polite);
        const std::string out = r.output();
        EXPECT_NE(out.find(c.said), std::string::npos) << c.english << " -> " << out;
        EXPECT_EQ(out.find(c.notSaid), std::string::npos) << c.english << " -> " << out;
        expectConsistent(c.english, r);
    }
}

// What a comparison is made with goes before より, and a comparative whose word already holds
// より (better, より良い) takes no second one; so among words not understood.
TEST(SystemDictionary, WhatAComparisonIsMadeWithGoesBeforeYori) {
    const PoliteCase cases[] = {
        {"This produces better compression than the previous example.",
         "これは前の例より良い圧縮を生成します。"},
        {"The new tool is better than grep.", "新しいツールはgrepより良いです。"},
        {"The new tool is better.", "新しいツールはより良いです。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
    std::string error;
    auto lex = loadSystemLexicon(WB_TRANSFER_SYSTEM_DIC, &error);
    ASSERT_TRUE(lex) << error;
    Transfer t({lex});
    TransferOptions polite;
    polite.polite = true;
    const char* english = "Some day there will be a filter that is much faster to compress than LZMA2.";
    auto r = t.translate(english, polite);
    EXPECT_NE(r.output().find("LZMA2より"), std::string::npos) << r.output();
    expectConsistent(english, r);
}

// Prepositions and linking adverbs of several words are one word each: what a thing comes of
// (の結果として), what it is traded for (と引き換えに), what it does not depend on (に関係なく),
// and the in exchange that links the clause to the one before, said first (その代わりに、).
TEST(SystemDictionary, PrepositionsOfSeveralWords) {
    const PoliteCase cases[] = {
        {"The data can be old, but in exchange the tool works independently of the network.",
         "データは古いことがありますが、その代わりに、ツールはネットワークに関係なく動作します。"},
        {"This typically occurs as a result of executing a program.",
         "これは通常、プログラムを実行することの結果として発生します。"},
        {"In the case of an error, the program stops.", "エラーの場合、プログラムは停止します。"},
        {"The data is given in exchange for money.", "データはお金と引き換えに与えられます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A phrase closing the sentence after a condition written after the clause says how the
// clause's act is done, before its verb, never left after the sentence's end.
TEST(SystemDictionary, APhraseAfterAClosingConditionGoesWithTheVerb) {
    const PoliteCase cases[] = {
        {"The program prints the files if no files are missing, in a user-specified format.",
         "ファイルが欠けていない場合、プログラムは、ファイルをユーザー指定の形式で出力します。"},
        {"The hexdump utility is a filter which displays the specified files, or standard input "
         "if no files are specified, in a user-specified format.",
         "ファイルが指定されていない場合、hexdumpユーティリティは、ユーザー指定の形式で指定されたファイル、"
         "または標準入力を表示するフィルターです。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A denial inside a clause of a case, a time or a reason reads as written prose says it there:
// what there is not takes が (一致がない場合), the copula denied is でない.
TEST(SystemDictionary, ADenialInsideACaseReadsAsProse) {
    const PoliteCase cases[] = {
        {"If there is no match, ccache falls back to running the preprocessor.",
         "一致がない場合、ccacheはプリプロセッサーを実行することにフォールバックします。"},
        {"This option is ignored when there's no existing archive.",
         "既存のアーカイブがない場合、このオプションは無視されます。"},
        {"The removal of a directory will fail unless it is empty.",
         "空でない限り、ディレクトリの削除は失敗します。"},
        // (in the main clause what there is not stays set apart: 一致はありません)
        {"There is no match in the file.", "ファイルに一致はありません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What a case brings about, shown, returned or removed, or what may befall a thing then, is
// new to the reader and takes が; a thing the case leaves as it is, or the thing a case with
// no subject of its own speaks of, stays the topic (は).
TEST(SystemDictionary, WhatACaseBringsAboutTakesGa) {
    const PoliteCase cases[] = {
        {"If no option is given, all loop devices are shown.",
         "オプションが指定されていない場合は、すべてのループデバイスが表示されます。"},
        {"If the initscript cannot be executed, error status 102 is returned.",
         "initscriptが実行できない場合は、エラーステータス102が返されます。"},
        // (so does what may befall a thing then)
        {"If the program stops, the data could be lost.",
         "プログラムが停止した場合、データが失われることがあります。"},
        {"If empty, the file is removed.", "空の場合は、ファイルは削除されます。"},
        {"If the file is missing, this option is ignored.",
         "ファイルがない場合は、このオプションは無視されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// ", which" and a verb of what a statement makes easier, harder or possible speaks of the whole
// statement, said after it as what it brings (…し、これにより、…), not of the noun before it.
TEST(SystemDictionary, AWhichOfWhatAStatementBrings) {
    const PoliteCase cases[] = {
        {"The program caches the results, which speeds up the build.",
         "プログラムは結果をキャッシュし、これにより、ビルドを高速化します。"},
        {"The program caches the results, which allows the user to open the file faster.",
         "プログラムは結果をキャッシュし、これにより、ユーザーがファイルをより速く開くことができます。"},
        {"The tool checks the file before it starts, which prevents errors later.",
         "それが開始する前に、ツールはファイルを確認し、これにより、後でエラーを防ぎます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A month with its year says the year first (2019年3月), a month with its day the day after
// it (3月1日); a time opening the sentence takes no noun after its comma as its own.
TEST(SystemDictionary, MonthsWithTheirYearOrDay) {
    std::string error;
    auto lex = loadSystemLexicon(WB_TRANSFER_SYSTEM_DIC, &error);
    ASSERT_TRUE(lex) << error;
    Transfer t({lex});
    TransferOptions polite;
    polite.polite = true;
    const std::pair<const char*, const char*> cases[] = {
        {"The project moved to GitHub in March 2019.", "2019年3月に"},
        {"The release was made on March 1.", "3月1日に"},
        // (opening the sentence, bare before its comma, the subject after it its own)
        {"In March 2019, the project moved to GitHub.", "2019年3月、プロジェクトは"},
        {"In 2019, the team moved to a new office.", "2019年、チームは"},
    };
    for (const auto& [english, japanese] : cases) {
        const std::string out = t.translate(english, polite).output();
        EXPECT_NE(out.find(japanese), std::string::npos) << english << " -> " << out;
    }
}

// A clause after "be sure", "be aware" or "become aware" is what one is sure of or comes to
// know (…ことを確信することができます, …ことに注意する, …ことに気付いた); "it is likely that" is a
// high chance of it (…可能性が高いです).
TEST(SystemDictionary, WhatOneIsSureOrAwareOf) {
    const PoliteCase cases[] = {
        {"You can be sure that the file exists.", "ファイルが存在することを確信することができます。"},
        {"Users should be aware that the file exists.",
         "ユーザーはファイルが存在することに注意するべきです。"},
        {"I am aware that the file exists.", "私はファイルが存在することを認識しています。"},
        {"After you become aware that the file is invalid, you must stop.",
         "ファイルが無効であることに気付いた後、停止しなければなりません。"},
        {"It is likely that the file is removed.", "ファイルが削除される可能性が高いです。"},
        {"It is unlikely that the file is removed.", "ファイルが削除される可能性が低いです。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// After a preposition of several words ending in "of", a word that is only a verb in -ing
// opens the act, its object after it, whatever word opens that object.
TEST(SystemDictionary, ActsAfterAPrepositionEndingInOf) {
    const PoliteCase cases[] = {
        {"This option disables these checks at the expense of taking more time.",
         "このオプションはより多くの時間がかかることと引き換えにこれらのチェックを無効にします。"},
        {"The tool reads the file instead of taking more time.",
         "ツールはより多くの時間がかかる代わりに、ファイルを読み込みます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "may have" or "might have" and a participle guesses at what is done: the act past, the
// guess now (変更したかもしれません), denied or not, of a verb, a passive or the copula.
TEST(SystemDictionary, AGuessAboutWhatIsDone) {
    const PoliteCase cases[] = {
        {"The command may have changed the directory.",
         "コマンドはディレクトリを変更したかもしれません。"},
        {"The program may not have written the file.",
         "プログラムはファイルを書き込まなかったかもしれません。"},
        {"The program might have been removed.", "プログラムは削除されたかもしれません。"},
        {"It may have been a bug.", "それはバグだったかもしれません。"},
        {"The file may have been empty.", "ファイルは空だったかもしれません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "make X relatively static": the degree of the state the object is made to be in, said
// before it (比較的静的にする).
TEST(SystemDictionary, DegreesOfTheStateOfTheObject) {
    const PoliteCase cases[] = {
        {"The intent is to make font configurations relatively static.",
         "意図はフォントの設定を比較的静的にすることです。"},
        {"This option makes the output fairly readable.",
         "このオプションは出力をかなり読み取り可能にします。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A clause after a subordinator whose subject is a compound before a verb's past, a noun with
// a phrase of a gerund and its object or with an infinitive and its object, "at least one of"
// the things, a quantity of such things, two nouns with a slash or a list of names, is parsed
// as a clause, not word by word.
TEST(SystemDictionary, ASubordinateClauseWithALongSubject) {
    const PoliteCase cases[] = {
        {"The label support landed in v5.17, while the UUID support landed in v6.0.",
         "ラベルのサポートはv5.17で取り込まれましたが、UUIDのサポートはv6.0で取り込まれました。"},
        {"The label support landed in v5.17, while the support for adding the UUID landed in "
         "v6.0.",
         "ラベルのサポートはv5.17で取り込まれましたが、UUIDを追加することのサポートはv6.0で取り込まれました。"},
        {"Zip replaces the old one when the process of creating the new version has been "
         "completed.",
         "Zipは、新しいバージョンを作成するプロセスが完了されたときに古いものを置き換えます。"},
        {"The package is upgraded because at least one of the versions has a higher priority.",
         "少なくともバージョンの1つにより高い優先度があるため、パッケージはアップグレードされます。"},
        {"The order is important because both ways to set this bit by default have advantages.",
         "デフォルトではこのビットを設定する両方の方法に利点があるため、注文は重要です。"},
        {"If many such messages are emitted, stop.",
         "多くのそのようなメッセージが出力された場合は、停止してください。"},
        {"If some such files exist, stop.", "そのようなファイルの一部が存在する場合は、停止してください。"},
        {"It stops if the value/string is empty.", "値/文字列が空の場合は、停止します。"},
        {"If somebody else changed the file, stop.",
         "他の誰かがファイルを変更した場合は、停止してください。"},
        {"Stop if the tool has silently changed the directory.",
         "ツールがディレクトリを何も表示せずに変更した場合は、停止してください。"},
        {"The order is important because fsck(8), mount(8), and umount(8) iterate through "
         "fstab.",
         "fsck(8)、mount(8)、およびumount(8)がfstabを通じて反復処理するため、注文は重要です。"},
        {"The order is important because fsck and mount iterate through fstab.",
         "fsckとマウントがfstabを通じて反復処理するため、注文は重要です。"},
        // (a list inside a phrase stays the phrase's)
        {"The risk of quality, performance, and effort is with the user.",
         "品質、性能、および努力のリスクはユーザーにあります。"},
        // ("if and only if": the one case it holds in, 場合に限り; "such that": the way a
        // thing is made, ように)
        {"The output is highlighted if and only if the value does not match.",
         "値が一致しない場合に限り、出力は強調表示されます。"},
        {"It is designed such that it can be called safely.",
         "安全に呼べるように、それは設計されています。"},
        // (a participle closing the sentence after its noun stays the noun's)
        {"Use the string as the separator between the filename and the file result returned.",
         "ファイル名と返されたファイルの結果の間の区切りとして文字列を使ってください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// The comparative of an adverb in -ly before the verb of a relative clause is the verb's
// (より密接に真似る動作), and the which opens a relative clause; so does a which whose
// clause of when or if stands between commas before its verb, said first within it.
TEST(SystemDictionary, WhatStandsBeforeTheVerbOfARelativeClause) {
    const PoliteCase cases[] = {
        {"Vim ships with a file which, when the user has no vimrc, enables some options.",
         "Vimは、ユーザーにvimrcがないといくつかのオプションを有効にするファイルで出荷します。"},
        {"The program uses a cache which, if it is missing, is created.",
         "プログラムは、ない場合は作成されるキャッシュを使います。"},
        {"This mode has a behavior which more closely mimics the gzip command line.",
         "このモードには、gzipコマンドラインをより密接に真似る動作があります。"},
        {"This mode has a behavior which more easily matches the file.",
         "このモードには、ファイルにより簡単に一致する動作があります。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What a doer includes is 含める (automakeによって含められます); what there is (none) to do,
// more or else, is an act (これ以上することはありません, 他に設定することはありません).
TEST(SystemDictionary, WhatIsIncludedByADoerAndWhatThereIsToDo) {
    const PoliteCase cases[] = {
        {"The targets are included by automake.", "ターゲットはautomakeによって含められます。"},
        {"These headers are included by other files.", "これらのヘッダーは他のファイルによって含められます。"},
        {"The file is included in the package.", "ファイルはパッケージに含まれます。"},
        {"There is nothing more to do.", "これ以上することはありません。"},
        {"There is nothing else to configure.", "他に設定することはありません。"},
        {"There is something to do.", "することがあります。"},
        {"If there is nothing more to do, the program exits.",
         "これ以上することがない場合、プログラムは終了します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Set phrases of manuals whose words said one by one read wrong: having access is being able
// to reach a thing (アクセスできる), and under can the act is what one is able to do; what is
// given is shown or set out by its kind; "if not" alone stands for the condition denied.
TEST(SystemDictionary, SetPhrasesOfManuals) {
    const PoliteCase cases[] = {
        {"Regular users don't have access to the files.",
         "通常のユーザーはファイルにアクセスできません。"},
        {"The environment can also have access to system modules.",
         "環境はシステムモジュールにアクセスすることもできます。"},
        {"This catches errors much earlier.", "これはエラーをずっと早く捕捉します。"},
        // (unaware of a thing: not knowing it; disallowed: forbidden, never a denial said as
        // an adjective)
        {"Installers are unaware of the constraints.", "インストーラーは制約を知らずにいます。"},
        {"The tool disallows the option.", "ツールはオプションを禁止します。"},
        // (in the future after be is what a thing is, 未来; elsewhere it says when, 将来)
        {"APT verifies that the date is not in the future.",
         "APTは日付が未来ではないことを確認します。"},
        {"This may change in the future.", "これは将来変わることがあります。"},
        // (a warning given is shown, rules or items given are set out: 表示される, 示される)
        {"If some lines cannot be joined, a warning message will be given.",
         "一部の行が結合できない場合は、警告メッセージが表示されます。"},
        {"The objects are searched for using the rules given under DESCRIPTION.",
         "オブジェクトはDESCRIPTIONの下で示された規則を使って検索されます。"},
        // ("if not" closing its clause is a condition of its own; before more words it opens
        // one)
        {"It waits for 120 seconds if not.", "そうでない場合は120秒待ちます。"},
        {"The value is used if not specified.", "値は、指定されていない場合に使われます。"},
        {"If not, the command fails.", "そうでない場合、コマンドは失敗します。"},
        // ("and if so" before a second verb is that verb's condition, not a second clause of
        // the whether)
        {"The script checks whether LibYAML is installed and if so, builds the bindings.",
         "スクリプトは、LibYAMLがインストールされているかどうかを確認し、その場合はバインディングをビルドします。"},
        {"The script checks the file, and if so builds the bindings.",
         "スクリプトは、ファイルを確認し、その場合はバインディングをビルドします。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// The do of the thing compared ("than other programs do") goes unsaid, whatever the
// comparative: of the object's adjective, of its quantity, or of the verb's manner.
TEST(SystemDictionary, TheDoOfTheThingComparedGoesUnsaid) {
    const PoliteCase cases[] = {
        {"It receives a higher priority than other distributions do.",
         "他のディストリビューションより高い優先度を受け取ります。"},
        {"It uses more memory than other programs do.",
         "他のプログラムよりも多くのメモリを使用します。"},
        {"It runs faster than other programs do by default.",
         "デフォルトでは他のプログラムより速く実行します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "whether to" and a verb as the object is the question of doing it (更新するかどうか); "whether
// and how to", the question and the way (…かどうかとその方法).
TEST(SystemDictionary, WhetherToDoIt) {
    const PoliteCase cases[] = {
        {"The system decides whether to update the links.",
         "システムはリンクを更新するかどうかを決めます。"},
        {"You can choose whether to keep the file.", "ファイルを保持するかどうかを選ぶことができます。"},
        {"The system decides whether and how to update the links.",
         "システムはリンクを更新するかどうかとその方法を決めます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What is left after be is what remains (残っている), never the side (左); before a noun it
// stays the side.
TEST(SystemDictionary, WhatIsLeftRemains) {
    const PoliteCase cases[] = {
        {"It returns only if none are left.", "何も残っていない場合にのみ、戻ります。"},
        {"Only two files are left.", "2つのファイルだけが残っています。"},
        {"The left column is empty.", "左の列は空です。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A remark in brackets inside a clause joined by ", and" to the next: the clause goes on in
// its connective form, the remark after it, and the and is said by the comma.
TEST(SystemDictionary, RemarksInsideAClauseJoinedToTheNext) {
    const PoliteCase cases[] = {
        {"File operations (adding, updating) are done first, and the user is then prompted for a one-line comment for each file.",
         "ファイル操作（追加し、更新します）は最初に行われ、ユーザーはその後1行のコメントを各ファイルについて促されます。"},
        {"The namespace will accept any kind of object (as commits can be tagged), and any updates to them will be rejected.",
         "名前空間は、オブジェクトのあらゆる種類を受け付け（コミットがタグを付けられるので）、それらへの更新は拒否されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Asked to let or allow someone do a thing, the request stays a request: make it so that they
// can (…できるようにしてください); so does one joined by and to what others will then do.
TEST(SystemDictionary, ARequestToLetSomeoneDoAThing) {
    const PoliteCase cases[] = {
        {"Let the compiler choose the best option.",
         "コンパイラが最善のオプションを選ぶことができるようにしてください。"},
        {"Allow users to change the file.", "ユーザーがファイルを変更できるようにしてください。"},
        {"Enable the daemon to restart the service.",
         "デーモンがサービスを再起動できるようにしてください。"},
        {"Let us know if it fails.", "失敗した場合は、お知らせください。"},
        // (and what is said of others after it is a statement on its own)
        {"Let us know and we will fix it.", "お知らせください。それを修正します。"},
        {"If it fails, send a patch and we will review it.",
         "失敗した場合は、パッチを送ってください。確認します。"},
        {"Open the file and edit it.", "ファイルを開いて、編集してください。"},
        // (the base form after the object is what it is let do, though spelled as a past)
        {"Let the program run as root.", "プログラムがrootとして実行できるようにしてください。"},
        // (denied, a request still: so that they cannot)
        {"Do not let users change the file.", "ユーザーがファイルを変更できないようにしてください。"},
        {"Do not let the program run as root.",
         "プログラムがrootとして実行できないようにしてください。"},
        {"Do not let the file be overwritten.", "ファイルが上書きされることがないようにしてください。"},
        {"Do not allow users to change the file.",
         "ユーザーがファイルを変更できないようにしてください。"},
        // (what a name is let stand for is set, no request to let it do a thing)
        {"Let N be the number of lines.", "Nを行数とします。"},
        {"Let X be the value of the option.", "Xをオプションの値とします。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "copies the file and no key": a second object with no of its own is what the verb is
// denied of; the verb is said again for it, never the two copied together (the no lost).
TEST(SystemDictionary, ASecondObjectDeniedSaysTheVerbAgain) {
    const PoliteCase cases[] = {
        {"The user copies the file and no key.", "ユーザーはファイルをコピーし、キーをコピーしません。"},
        {"The user copies the file, and no key.", "ユーザーはファイルをコピーし、キーをコピーしません。"},
        {"The user copies the file but no key.", "ユーザーはファイルをコピーしますが、キーをコピーしません。"},
        {"The archive holds the files and no directories.",
         "アーカイブはファイルを保持し、ディレクトリを保持しません。"},
        // (denied both, the verb once; a clause of its own after the and keeps its verb)
        {"The user copies no file and no key.", "ユーザーはファイルとキーをコピーしません。"},
        {"The user copies the file and no key is needed.",
         "ユーザーはファイルをコピーし、キーは必要ではありません。"},
        // (what a thing has is there, what it has not is not: said twice, the no kept)
        {"It has a name and no value.", "それには名前があり、値がありません。"},
        {"The file has a name but no value.", "ファイルには、名前がありますが、値がありません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A headword opened by be holds the not written after the be ("is not the case", "are not
// aware of"): the verb is denied, never said as its words one by one (場合ではない, 問題の
// 認識していない). Nor is a denial lost when "none of" takes a part of an owner's things.
TEST(SystemDictionary, DenialsInsideAHeadwordOrAnOwnersPhrase) {
    const PoliteCase cases[] = {
        {"Users are not aware of the problems.", "ユーザーは問題を認識していません。"},
        {"This is not the case.", "これは当てはまりません。"},
        {"If that is not the case, stop.", "それが当てはまらないなら、停止してください。"},
        {"The user is not bound by the terms.", "ユーザーは条件に拘束されません。"},
        // (bidden, what to heed)
        {"Be aware of the problems.", "問題に注意してください。"},
        // (a part of what an owner owns: none of APT's priorities, still denied)
        {"None of APT's priorities exceeds 1000.", "APTのどの優先度も1000を超えません。"},
        {"Most of Debian's packages are free.", "Debianのほとんどのパッケージは自由です。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Neither, nor and no deny what they stand before wherever they are: a verb and the second
// verb after nor, an object after nor, a phrase of with, a state of with no (the denial was
// lost or the words left in English).
TEST(SystemDictionary, NeitherNorAndWithNoKeepTheirDenial) {
    const PoliteCase cases[] = {
        {"The tool neither uses PAM, nor does it prompt for a password.",
         "ツールは、PAMを使わず、パスワードを促しません。"},
        {"The tool neither uses PAM nor prompts for a password.",
         "ツールはPAMを使用せず、パスワードを促しません。"},
        {"The tool does not copy the file nor the key.", "ツールはファイルもキーもコピーしません。"},
        {"The tool does not erase the file itself nor any other data.",
         "ツールは、ファイル自体も他のデータも消去しません。"},
        {"With neither CONTEXT nor COMMAND, print the current context.",
         "CONTEXTもCOMMANDもない場合は、現在のコンテキストを出力します。"},
        {"Run the tool with neither -a nor -b.", "-aも-bもなしでツールを実行してください。"},
        {"Run the tool with no file specified.", "ファイルが指定されていない状態でツールを実行してください。"},
        // (given, the state as it is)
        {"Run the tool with the file specified.", "ファイルが指定された状態でツールを実行してください。"},
        // (neither of two things named by one noun: どちらの…も)
        {"Neither option is required.", "どちらのオプションも必要ありません。"},
        {"The tool copies neither file.", "ツールはどちらのファイルもコピーしません。"},
        {"With neither option, the tool prints the list.",
         "どちらのオプションもない場合、ツールは一覧を表示します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A denial inside what is advised or ensured ("that users not run it", "that very long lines
// do not occur"), an act done in place of the one denied ("but rather ..."), and what is
// left unset ("if not otherwise configured"): the denial stays where it belongs, a statement
// stays a statement, and no word is dropped.
TEST(SystemDictionary, DenialsInsideAdviceAndInPlaceOfAnAct) {
    const PoliteCase cases[] = {
        {"It is recommended that users not run the program directly.",
         "ユーザーがプログラムを直接実行しないことをお勧めします。"},
        {"We recommend that the file not be copied.", "ファイルをコピーしないことをお勧めします。"},
        {"It is strongly recommended that users not run badblocks directly, but rather use the -c option.",
         "ユーザーがbadblocksを直接実行せず、-cオプションを代わりに使うことを強くお勧めします。"},
        {"The tool does not copy the file, but rather moves it.",
         "ツールは、ファイルをコピーせず、代わりに移動します。"},
        {"Users should not run badblocks, but use the -c option.",
         "ユーザーは、badblocksを実行するべきではありませんが、-cオプションを使うべきです。"},
        {"In this case, it is recommended to use the -c option.",
         "この場合、-cオプションを使うことをお勧めします。"},
        {"Use an extra invocation of xargs to ensure that very long lines do not occur.",
         "非常に長い行が現れないように、xargsの追加の呼び出しを使ってください。"},
        {"The default is used if not otherwise configured.",
         "デフォルトは、特に設定されていない場合に使われます。"},
        // (almost never: hardly ever; no longer before an infinitive's verb)
        {"This can be overridden, but should almost never be used.",
         "これは、上書きできますが、ほとんど使われるべきではありません。"},
        {"Change the option to no longer imply the path argument.",
         "パス引数をもう意味しないように、オプションを変更してください。"},
        // (too much before a participle: its degree, not so very when denied)
        {"If the archive is not too much damaged, try this option first.",
         "アーカイブがそれほど破損していない場合は、まずこのオプションを試してください。"},
        {"If the archive is too much damaged, stop.",
         "アーカイブがあまりにも破損している場合は、停止してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What a "to" phrase after a noun is: the noun's own where the noun points or makes an
// exception (への参照, の例外), and "to better optimize" an infinitive with its adverb.
TEST(SystemDictionary, PhrasesOfPrepositionsAndInfinitives) {
    const PoliteCase cases[] = {
        {"This is an exception to the rule.", "これは規則の例外です。"},
        {"As an alternative to the program, you may use it.",
         "プログラムの代替として、それを使うことができます。"},
        {"The program opens a connection to the server.", "プログラムはサーバーへの接続を開きます。"},
        {"The generic name is not a symbolic link to the file.",
         "汎用名はファイルへのシンボリックリンクではありません。"},
        // (extended to a thing, the exception is not that thing's)
        {"You may extend this exception to your version.",
         "この例外をバージョンに拡張することができます。"},
        {"The data will be used to better optimize the code.",
         "データはコードをよりよく最適化するために使われます。"},
        // A phrase that sets the scene before a clause of condition or time is said first.
        {"In Debian, if you install the package, the file is created.",
         "Debianでは、パッケージをインストールする場合は、ファイルは作成されます。"},
        {"As a special exception to the GNU General Public License, if you distribute this "
         "file, you may include it.",
         "GNU General Public Licenseの特別な例外として、このファイルを配布する場合は、含めることが"
         "できます。"},
        // A clause on a noun with no pronoun of its own, its preposition left at the end.
        {"The program reads the file it points to.", "プログラムは指すファイルを読み込みます。"},
        {"Check the list it belongs to.", "属する一覧を確認してください。"},
        // A phrase after a comma that singles out a part of the one before it.
        {"It must not be exposed in untrusted environments, in particular on the network.",
         "それは、信頼できない環境で、特にネットワークで公開されてはなりません。"},
        // What a thing is kept from doing, with the act's adverbs before it.
        {"The behaviour prevents the key from also implicitly forwarding the ability.",
         "動作はキーが機能も暗黙的に転送するのを防ぎます。"},
        // What a thing helps in or with, an act, is what it is of use for.
        {"The tool helps in finding problems.", "ツールは問題を見つけるのに役立ちます。"},
        {"The examples help with getting started with liblzma.",
         "例はliblzmaを使い始めるのに役立ちます。"},
        // What is waited for is its object having it done.
        {"The program waits for the file to be written.",
         "プログラムはファイルが書き込まれるのを待ちます。"},
        {"There is a trend to remove write access by default.",
         "デフォルトでは書き込みアクセスを削除する傾向があります。"},
        // A command an act is done with is the means, で.
        {"You can undo the change with git revert.",
         "git revertで変更を元に戻すことができます。"},
        // Fixed phrases of a preposition.
        {"Unlike with -t, TEMPLATE may contain slashes.",
         "-tの場合とは異なり、TEMPLATEはスラッシュを含むことがあります。"},
        {"From there, you can run the program.", "そこから、プログラムを実行できます。"},
        // A second infinitive with an adverb of its own after its "to".
        {"You agree to keep the notice and to clearly mark the changes.",
         "通知を保持し、変更をはっきりとマークすることに同意します。"},
        // need and its infinitive after and is a second verb, not the noun need.
        {"It contains the keys of releases that are supported and need to be active.",
         "サポートされ、アクティブである必要があるリリースのキーが含まれています。"},
        // "before being able to": the can of the act before which it is done.
        {"Before being able to use the system, you must log in.",
         "システムを使うことができる前に、ログインしなければなりません。"},
        // What an instruction leaves out, said first with its comma.
        {"Except for the first file, copy all files.",
         "最初のファイルを除いて、すべてのファイルをコピーしてください。"},
        {"Except in the case of the field, see below.",
         "フィールドの場合を除いて、以下を参照してください。"},
        // After a preposition, a participle before an adjective and its noun describes it.
        {"The functions process blocks with reduced internal overhead.",
         "機能は減らされた内部のオーバーヘッドでブロックを処理します。"},
        // A "that" after a phrase opening the sentence with no comma, where no clause could
        // follow a clause on its noun, is the subject's determiner.
        {"In the old cases that file was removed by the tool.",
         "古い場合では、そのファイルはツールによって削除されました。"},
        // What a thing eases is an act, a gerund with its object.
        {"To ease adapting support for the format, the API is similar.",
         "形式のサポートを適応することを容易にするために、APIは似ています。"},
        // A noun naming a kind after a determiner and a name is the compound's head.
        {"It converts the .xz format into text.", ".xz形式をテキストに変換します。"},
        // What less is measured against, said before it as for more.
        {"It uses less memory than gzip.", "gzipよりも少ないメモリを使用します。"},
        {"It uses less memory.", "より少ないメモリを使用します。"},
        // "much faster to compress than X": the act done the more readily, what it is
        // measured against said first, whatever degree comes with the comparative.
        {"The filter is much faster to compress than gzip.",
         "フィルターはgzipよりはるかに速く圧縮できます。"},
        {"The file is much easier to read.", "ファイルははるかに簡単に読むことができます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A command or name in quotes after an act in -ing is its object (「…」を実行する), and one
// after like is the example of a kind; in Markdown a backquote closes the command it opens.
TEST(SystemDictionary, ANameInQuotesAfterAnActOrLike) {
    const PoliteCase cases[] = {
        {"You can remove symlinks by running 'update-ca-certificates --fresh'.",
         "「update-ca-certificates --fresh」を実行することで、シンボリックリンクを削除できます。"},
        {"You can do it by typing 'ls'.", "「ls」を入力することでそれを行うことができます。"},
        {"Use a signal name like 'PIPE'.", "「PIPE」のようなシグナル名を使ってください。"},
        {"Run `make check` to test it.", "テストするには、「make check」を実行してください。"},
        // (a name before a noun it names is no object of the act)
        {"It rejects names containing '..' components.", "「..」コンポーネントを含む名前を拒否します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Whenever of a state is each time it holds (必要なときは常に); of an event, each time it
// happens (変わるたびに). The copula never stands bare before たびに.
TEST(SystemDictionary, WheneverOfAStateOrOfAnEvent) {
    const PoliteCase cases[] = {
        {"Use this command whenever output is required.",
         "出力が必要なときは常に、このコマンドを使ってください。"},
        {"Use this command whenever the file is large.",
         "ファイルが大きいときは常に、このコマンドを使ってください。"},
        {"Use it whenever the value is a number.", "値が数のときは常に、それを使ってください。"},
        {"Use this command whenever the file changes.",
         "ファイルが変わるたびに、このコマンドを使ってください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "for security reasons": the ground an act is done on, セキュリティ上の理由で; a name no
// dictionary knows after the plural starts the clause's subject, never joins the noun.
TEST(SystemDictionary, ForTheReasonsOfAKind) {
    const PoliteCase cases[] = {
        {"For security reasons blkid silently ignores all devices.",
         "セキュリティ上の理由で、blkidはすべてのデバイスを何も表示せずに無視します。"},
        {"For historical reasons Majordomo has a static uid.",
         "歴史的な理由で、Majordomoには静的なUIDがあります。"},
        {"This is disabled for performance reasons.",
         "これはパフォーマンス上の理由で無効になっています。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "which no longer work": no longer opens a relative clause's verb group as not does.
TEST(SystemDictionary, NoLongerInARelativeClause) {
    const PoliteCase cases[] = {
        {"Remove devices which no longer work.", "もう動作しないデバイスを削除してください。"},
        {"Remove files which no longer match.", "もう一致しないファイルを削除してください。"},
        // (also a verb of being or holding, no aside before it)
        {"Remove devices which no longer exist.", "もう存在しないデバイスを削除してください。"},
        {"Remove devices which no longer remain.", "もう残らないデバイスを削除してください。"},
        {"Remove devices which no longer contain files.",
         "ファイルがもう含まれていないデバイスを削除してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "simply", "just", "never" or "always" before a base verb after the comma of a condition or
// the semicolon of a step opens an instruction, as at the start of a sentence.
TEST(SystemDictionary, AnInstructionOpenedByAnAdverbAfterACondition) {
    const PoliteCase cases[] = {
        {"If you want to disable it, simply export the variable.",
         "それを無効にしたい場合は、変数を単にエクスポートしてください。"},
        {"If it fails, just run the command again.",
         "それが失敗した場合は、再びコマンドを単に実行してください。"},
        {"You can download snapshots; simply click on a line to get the URL.",
         "スナップショットをダウンロードできます。URLを得るには、行を単にクリックしてください。"},
        // (just before a preposition is no instruction)
        {"It works, just like the old one.", "古いものと同じように動作します。"},
        // (never opening a remark in brackets: its denial kept)
        {"Use SIGTERM (never kill).", "SIGTERMを使用してください（強制終了しないでください）。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An instruction on the names a help text gives its arguments, in capitals, says what the
// command does (コピーします), after the phrase of its case too; names in small letters and
// acronyms leave an instruction.
TEST(SystemDictionary, AnInstructionOnArgumentNamesDescribesTheCommand) {
    const PoliteCase cases[] = {
        {"Copy SOURCE to DEST.", "SOURCEをDESTにコピーします。"},
        {"Update the times of each FILE to the current time.",
         "各FILEの時刻を現在の時刻に更新します。"},
        {"In the first three forms, copy SOURCE to DEST.",
         "最初の3つの形式では、SOURCEをDESTにコピーします。"},
        {"Copy the file to the directory.", "ファイルをディレクトリにコピーしてください。"},
        {"Use the JSON output format.", "JSON出力形式を使用してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A manual's description of what a command does, its verb in -s and no subject: before bare
// nouns that can be nothing else, and after the phrase of its case and a comma.
TEST(SystemDictionary, ADescriptionWithoutSubjectAfterItsCase) {
    const PoliteCase cases[] = {
        {"Prints baud rate and line discipline.", "ボーレートと回線規則を出力します。"},
        {"Prints version information.", "バージョン情報を出力します。"},
        {"Without arguments, prints the current settings.",
         "引数がない場合、現在の設定を出力します。"},
        {"For each file, displays its size.", "各ファイルについて、そのサイズを表示します。"},
        // (a plural noun before a word that can be its verb stays the subject)
        {"Programs crash.", "プログラムはクラッシュします。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A noun that can be a verb too, between nouns of a compound, stays in the subject of a
// clause opened by whether or if; after a plural it may be the verb.
TEST(SystemDictionary, ANounBetweenNounsOfASubordinateSubject) {
    const PoliteCase cases[] = {
        {"Check whether network time synchronization is active.",
         "ネットワーク時間の同期がアクティブかどうかを確認してください。"},
        {"If the start time setting is correct, run it.",
         "開始の時間の設定が正しい場合は、それを実行してください。"},
        {"If no file is given, recursive searches examine the working directory, and nonrecursive searches read standard input.",
         "ファイルが指定されていない場合、再帰的な検索は作業ディレクトリを調べ、非再帰的な検索は標準入力を読み込みます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "if for some reason the file is missing": the reason it may hold for stands between the
// conjunction and its subject, said first (何らかの理由で、ファイルがない場合は).
TEST(SystemDictionary, AReasonBetweenIfAndItsSubject) {
    const PoliteCase cases[] = {
        {"If for some reason the file is missing, run it again.",
         "何らかの理由で、ファイルがない場合は、再びそれを実行してください。"},
        {"If for whatever reason you need that, you have to force it.",
         "何らかの理由で、それが必要な場合は、強制しなければなりません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A participle phrase closing the sentence after a comma: after the object it describes the
// object; after the verb closing the clause it says how the act is done, right before the
// verb (separated and delimited said actively, 区切って); elsewhere it goes before the clause.
// An -ing phrase after a remark in brackets still says what is done besides, and avoiding
// the need for an act says the act is no longer needed (…必要がなくなります).
TEST(SystemDictionary, ParticiplePhrasesAfterAFinishedClause) {
    const PoliteCase cases[] = {
        {"The program reads the path, determined from the configuration file.",
         "プログラムは設定ファイルから決定されたパスを読みます。"},
        {"The program prints the name, followed by its value.",
         "プログラムは後にその値が続く名前を出力します。"},
        {"The file is copied to the disk, compressed by the program.",
         "ファイルは、プログラムで圧縮されて、ディスクにコピーされます。"},
        {"Several names may be specified, delimited by spaces.",
         "複数の名前はスペースで区切って指定することができます。"},
        {"The program caches the keys, avoiding the need to type the passphrase again.",
         "プログラムは鍵をキャッシュし、再びパスフレーズを入力する必要がなくなります。"},
        {"The data is stored in memory, eliminating the need for the file to be read again.",
         "データはメモリに保存されており、ファイルが再び読み込まれる必要がなくなります。"},
        {"The command reads the file (see below), writing to standard output.",
         "コマンドはファイルを読み込み（以下を参照）、標準出力に書き込みます。"},
        {"The tool copies the site, fully recreating the directory structure.",
         "ツールはサイトをコピーし、ディレクトリ構造を完全に再作成します。"},
        // (where the thing be names came from, said after it)
        {"libxml2 is an XML toolkit implemented in C, originally developed for the GNOME "
         "Project.",
         "libxml2は、Cで実装されたXMLツールキットで、GNOME Projectのためにもともと開発されました。"},
        // (what comes after what the statement names, when the object has its own clause)
        {"The syntax specifies a keyword indicating the class, followed by one or more "
         "identifiers.",
         "構文は、クラスを示すキーワードを指定し、その後に1つ以上の識別子が続きます。"},
        // (an irregular participle too; its by-phrase is who did it, never a means)
        {"The tool is a small library, originally written by the authors.",
         "ツールは、小さなライブラリで、作者によってもともと書かれました。"},
        {"The tool is a library, originally written in C.",
         "ツールはライブラリで、Cでもともと書かれました。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Inside a relative clause, "and" before a determined noun with a relative clause of its own
// starts the next item of the noun the first clause is on (…ファイルと、…キー); one with no
// clause of its own stays an item inside the first.
TEST(SystemDictionary, ItemsEachWithARelativeClause) {
    const PoliteCase cases[] = {
        {"The program reads the files which are stored in the directory and the keys which "
         "are used by the user.",
         "プログラムは、ディレクトリに保存されるファイルと、ユーザーが使うキーを読み込みます。"},
        {"The tool has two parts, the module which reads the file and the module which writes "
         "it.",
         "ツールには、ファイルを読み込むモジュールと、書くモジュールという2つの部分があります。"},
        {"The user copies the file which contains the key and the name.",
         "ユーザーは、キーと名前が含まれているファイルをコピーします。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A participle between commas after a subject, before its verb, describes it ("The file,
// located in the directory, is ..."); what is located in a place is there (…にあるファイル).
TEST(SystemDictionary, ParticipleBetweenCommasAfterASubject) {
    const PoliteCase cases[] = {
        {"The file, located in the top directory, is a text file.",
         "上部ディレクトリにあるファイルはテキストファイルです。"},
        {"The file, created by the installer, is a text file.",
         "インストーラーによって作成されたファイルはテキストファイルです。"},
        {"The program reads the file located in the top directory.",
         "プログラムは上部ディレクトリにあるファイルを読み込みます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Names listed by commas after "like" or "such as" are all examples of the noun, even when
// the last of them and the verb after it would read as a clause (gdb、strace、ltraceのような
// ツールは).
TEST(SystemDictionary, ExamplesListedByCommas) {
    const PoliteCase cases[] = {
        {"Tools like gdb, strace and ltrace support this feature.",
         "gdb、strace、ltraceのようなツールはこの機能をサポートしています。"},
        {"The program uses tools like gdb, strace and ltrace.",
         "プログラムはgdb、strace、ltraceのようなツールを使用します。"},
        {"Editors such as vi, emacs and nano can open the file.",
         "vi、emacs、nanoなどのエディターはファイルを開くことができます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An adverb in -ly grading the quantity of an object ("essentially any", "exactly one") is
// said before it with the object (基本的に任意の…を); "almost all the" and "basically all the"
// put the grade before their all, never after it.
TEST(SystemDictionary, GradedQuantities) {
    const PoliteCase cases[] = {
        {"Patterns may contain essentially any properties.",
         "パターンは基本的に任意のプロパティを含むことができます。"},
        {"The file contains exactly one setting.", "ファイルには正確に1つの設定が含まれています。"},
        {"The file contains almost all the settings.",
         "ファイルにはほとんどすべての設定が含まれています。"},
        {"The file contains basically all the settings.",
         "ファイルには基本的にすべての設定が含まれています。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// ", both for X and Y" closing the sentence: the two cases the clause holds for, said with
// its phrases (XとYの両方のために); the preposition may come again before the second.
TEST(SystemDictionary, BothCasesAfterTheClause) {
    const PoliteCase cases[] = {
        {"The library is designed to be fast, both for small operands and huge operands.",
         "ライブラリは、小さなオペランドと巨大なオペランドの両方のために速いように設計されています。"},
        {"The program reads the data, both from the disk and from the network.",
         "プログラムは、ディスクとネットワークの両方からデータを読み込みます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A participle inside a run of nouns describes the nouns after it, those before it saying
// whose they are (emacsen-commonのインストールされた状態ファイル); in a subject only with the
// clause's verb after it. A place in the text or a name given after a participle is no noun
// it describes.
TEST(SystemDictionary, ParticipleInsideARunOfNouns) {
    const PoliteCase cases[] = {
        {"Zstd compressed archives are recognized automatically.",
         "ズストドの圧縮されたアーカイブは自動的に認識されます。"},
        {"The links point to the highest priority installed alternatives.",
         "リンクは最高の優先度のインストールされた代替を指します。"},
        {"You can specify a format string with the command line options listed below.",
         "以下に記載されるコマンドラインオプションで書式文字列を指定できます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A condition's subject may carry a participle and its phrase before the verb ("if files
// belonging to the user are found"): the clause still reads, the phrase describing the noun.
// An only before the main verb never claims a condition stressed by its own even.
TEST(SystemDictionary, AConditionWhoseSubjectHasAParticiple) {
    const PoliteCase cases[] = {
        {"If files belonging to the user are found, they are removed.",
         "ユーザーに属するファイルが見つかった場合は、削除されます。"},
        {"When entries matching the pattern exist, nothing is printed.",
         "パターンに一致する項目が存在すると、何も出力されません。"},
        {"If processes owned by the user are found, the signal is sent.",
         "ユーザーが所有しているプロセスが見つかった場合は、シグナルは送られます。"},
        {"The signal is only sent to the group, even if processes were found.",
         "プロセスが見つかっても、シグナルはグループにのみ送られます。"},
        {"The signal is only sent if processes were found.",
         "シグナルは、プロセスが見つかった場合にのみ送られます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A verb that takes a question of whether takes one of which too, right after it or after an
// adverb of how it is done; an adjective may stand between which and its noun. The question
// is said before the verb (どの…か決定します), never a relative clause of a noun before it.
TEST(SystemDictionary, AQuestionOfWhichAfterTheVerb) {
    const PoliteCase cases[] = {
        {"The system determines which actual file is used.",
         "システムはどの実際のファイルが使われているかを決定します。"},
        {"The tool will determine automatically which files need to be rebuilt.",
         "ツールは、どのファイルを再ビルドする必要があるかを自動的に決定します。"},
        {"The files control which versions will be selected.",
         "ファイルはどのバージョンが選択されるかを制御します。"},
        {"It removes the files which are not needed.", "必要ではないファイルを削除します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A condition or a time may put a phrase or an adverb of several words before its subject,
// with no comma ("if in the future the file is removed"): the clause still reads. A while
// of what holds as a rule grants it (…ビルドされますが、); one of what is going on is a time.
TEST(SystemDictionary, APhraseBeforeTheSubjectOfACondition) {
    const PoliteCase cases[] = {
        {"If in the future the file is removed, the link is lost.",
         "ファイルが将来削除された場合は、リンクは失われています。"},
        {"When at startup the file is missing, an error is reported.",
         "ファイルが起動時にないと、エラーが報告されます。"},
        {"If according to the rules a boot is detected, the units are run.",
         "ブートが規則によると検出された場合は、ユニットは実行されます。"},
        {"While in general packages are built from source, the file is copied.",
         "パッケージはソースから一般にビルドされますが、ファイルはコピーされます。"},
        {"While the program is running, the file is locked.",
         "プログラムが実行されている間、ファイルはロックされます。"},
        {"If in doubt, ask.", "疑わしい場合は、尋ねてください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// After a plural noun, an -ing word before a part of the things named or before them is a
// participle describing the noun ("links matching one of them"), no compound (リンク照合);
// an only before once or twice limits the count, said after it (一度だけ).
TEST(SystemDictionary, AParticipleBeforeAPartAndAnOnlyOfACount) {
    const PoliteCase cases[] = {
        {"Only links matching one of them are shown.",
         "それらのいずれかに一致するリンクだけが表示されます。"},
        {"Files matching one of the patterns are shown.",
         "パターンのいずれかに一致するファイルは表示されます。"},
        {"The signal is only sent once.", "シグナルは一度だけ送られます。"},
        {"It is run only twice.", "それは2回だけ実行されます。"},
        // (so between the subject and a verb with no object, and after is with a
        // participle that could be a base form too)
        {"It only works once.", "一度だけ動作します。"},
        {"The file is only read once.", "ファイルは一度だけ読み込まれます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A clause of time or condition whose subject opens with all or both before the article
// ("when all the data has been processed") is one, said first; never a question of when. An
// only that limits a count keeps it (一度だけ) and leaves the clause after its comma a time.
TEST(SystemDictionary, AClauseWhoseSubjectOpensWithAll) {
    const PoliteCase cases[] = {
        {"It is performed twice, when all the data has been processed.",
         "すべてのデータが処理されたとき、2回行われます。"},
        {"If all the files are removed, the directory is empty.",
         "すべてのファイルが削除された場合、ディレクトリは空です。"},
        {"It is only performed once, when all of the input data has been processed.",
         "すべての入力データが処理されたとき、一度だけ行われます。"},
        {"It only works if the file exists.", "ファイルが存在する場合にのみ、動作します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A relative clause with its own subject leaves its object to the noun before it: a verb in
// -s right after its verb, before a phrase or an object, is the sentence's verb ("the program
// you are running writes to ..."), in a condition too, never the relative's object (プリント).
TEST(SystemDictionary, TheMainVerbAfterARelativeWithItsOwnSubject) {
    const PoliteCase cases[] = {
        {"The program you run writes to the standard error.",
         "実行するプログラムは標準エラーに書き込みます。"},
        {"The program that you are running prints a message.",
         "実行しているプログラムはメッセージを表示します。"},
        {"If the program you run prints a message, it fails.",
         "実行するプログラムがメッセージを表示する場合は、失敗します。"},
        {"The files you edit contain errors.", "編集するファイルにはエラーが含まれています。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// After "and", a verb of finding out before whether, if or that and a clause is the next
// verb ("review the scripts and check whether ..."), never a second object (スクリプトと
// チェック); the question stays its own.
TEST(SystemDictionary, ASecondVerbThatAsksWhether) {
    const PoliteCase cases[] = {
        {"Maintainers should review their scripts and check whether the default is enough.",
         "メンテナーは、そのスクリプトを確認し、デフォルトが十分かどうかを確認するべきです。"},
        {"Read the file and check if it exists.",
         "ファイルを読み込んで、それが存在するかどうかを確認してください。"},
        {"It reads the file and checks whether it exists.",
         "ファイルを読み込み、それが存在するかどうかを確認します。"},
        {"It prints the file and check marks.", "ファイルとチェック記号を出力します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// ", which we explain below": what the text goes on to say of what was just said is a
// statement of its own after it (これについては、…説明します), never which as a word (どれ).
TEST(SystemDictionary, WhatTheTextSaysOfItLater) {
    const PoliteCase cases[] = {
        {"The report must be complete, which we explain in detail below.",
         "報告書は完了しなければなりません。これについては、詳しく以下説明します。"},
        {"The tool supports two modes, which we describe later.",
         "ツールは2つのモードをサポートしています。これについては、後で説明します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An adverb of several words set between commas after the subject ("the file, for some
// reason, is missing") is said first; the clause still reads, as a condition too.
TEST(SystemDictionary, AnAdverbBetweenCommasAfterTheSubject) {
    const PoliteCase cases[] = {
        {"These instructions, at any time, become invalid.",
         "いつでも、これらの説明は無効になります。"},
        {"When the file, for some reason, is missing, an error is reported.",
         "何らかの理由で、ファイルがないと、エラーが報告されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A verb that is no noun, between the determiner (or a noun after it) and the subject's noun
// before its be or modal, names the act the thing is for (インストールスクリプト).
TEST(SystemDictionary, AnActNamingTheSubjectsNounBeforeItsVerb) {
    const PoliteCase cases[] = {
        {"The install scripts are called at the appropriate times.",
         "インストールスクリプトは適切なタイミングで呼び出されます。"},
        {"The user install scripts are run.", "ユーザーインストールスクリプトは実行されます。"},
        {"The kill signal is sent once.", "強制終了シグナルは一度送られます。"},
        // (so a verb of what a program shows, opening the sentence before nouns and be)
        {"Display values are in units of SIZE.", "表示の値はSIZEの単位にあります。"},
        {"Display the values in units.", "値をユニットで表示します。"},
        {"Install scripts are run at the end.", "インストールスクリプトは終わりに実行されます。"},
        {"Install scripts to the directory.", "スクリプトをディレクトリにインストールしてください。"},
        // (a base form that is a noun too, between a singular noun and a plural before be)
        {"Commit log messages are typically encoded in UTF-8.",
         "コミットログメッセージは通常、UTF-8でエンコードされます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// After an instruction's verb and its article, a base form that is also a noun, after the
// object's singular nouns and before a preposition, closes the compound: no second
// instruction follows the first without its and; whom a thing is given stays apart.
TEST(SystemDictionary, ABaseFormClosingAnArticlesCompound) {
    const PoliteCase cases[] = {
        {"Set a memory limit for compression.", "圧縮のメモリ制限を設定してください。"},
        {"Read the entire input stream into a large array.",
         "入力ストリーム全体を大きな配列に読んでください。"},
        {"Give the user access to the file.", "ユーザーにファイルへのアクセスを許可してください。"},
        {"Let the user choose from the list.", "ユーザーが一覧から選ぶことができるようにしてください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// How often a thing is done, after its passive or before its noun: 毎日, 毎週の; never the
// complement of a be (削除して毎日です) nor a newspaper.
TEST(SystemDictionary, HowOftenAThingIsDone) {
    const PoliteCase cases[] = {
        {"Files are removed daily.", "ファイルは毎日削除されます。"},
        {"Backups are made weekly.", "バックアップは毎週作成されます。"},
        {"It is updated monthly.", "それは毎月更新されます。"},
        {"A daily backup is made.", "毎日のバックアップが作成されます。"},
        {"The job runs hourly.", "ジョブは1時間ごとに実行されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Another name of a noun given in brackets, "(also called X)", "(known as X)": said in the
// brackets after it, Xとも呼ばれる, Xと呼ばれる.
TEST(SystemDictionary, AnotherNameInBrackets) {
    const PoliteCase cases[] = {
        {"The soft limit must be lower than the hard limit (also called the ceiling).",
         "ソフトリミットは、ハードリミット（天井とも呼ばれる）より下位でなければなりません。"},
        {"The program uses a hash (known as a digest).",
         "プログラムは、ハッシュ記号（ダイジェストと呼ばれる）を使います。"},
        {"The program uses a hash (also known as a digest).",
         "プログラムは、ハッシュ記号（ダイジェストとも呼ばれる）を使います。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "X if none" after an alternative: the thing said where there is none of the other, as "if
// any" is said where there is one (（ない場合）, （ある場合）); never if word by word (もし何).
TEST(SystemDictionary, AnAlternativeIfNone) {
    const PoliteCase cases[] = {
        {"It prints the branch, or the commit if none.",
         "ブランチ、またはコミット（ない場合）を出力します。"},
        {"It prints the errors, if any.", "エラー（ある場合）を出力します。"},
        {"It returns only if none are left.", "何も残っていない場合にのみ、戻ります。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A sentence opened by when or once and a phrase of where alone, then its comma ("Once in
// interactive mode, ..."): where the subject of the main clause is, said first (対話モードだと),
// never once or when word by word (一度, いつ).
TEST(SystemDictionary, AConditionOfWhereAlone) {
    const PoliteCase cases[] = {
        {"When in interactive mode, the program reads commands.",
         "対話モードだと、プログラムはコマンドを読み込みます。"},
        {"Once in interactive mode, the program reads commands.",
         "対話モードだと、プログラムはコマンドを読み込みます。"},
        {"When in doubt, ask.", "疑わしい場合は、尋ねてください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A clause of time or condition whose subject opens with "such a" reads as one (そのような
// 行が見つかったとき), never when asked as a question (いつ).
TEST(SystemDictionary, AClauseWhoseSubjectOpensWithSuchA) {
    const PoliteCase cases[] = {
        {"It aborts the commit when such a line is found.",
         "そのような行が見つかったとき、コミットを中止します。"},
        {"If such a file exists, it is removed.",
         "そのようなファイルが存在する場合は、削除されます。"},
        {"Such a file is removed.", "そのようなファイルは削除されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "together" between a subject of several things and its verb says they act jointly; the
// subject keeps its particle (…は一緒に…), never read word by word.
TEST(SystemDictionary, TogetherBetweenTheSubjectAndItsVerb) {
    const PoliteCase cases[] = {
        {"The user and the administrator together determine the policy.",
         "ユーザーと管理者はポリシーを一緒に決定します。"},
        {"These options together can determine the output format.",
         "これらのオプションは出力形式を一緒に決定できます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A participle joined by or/and to an adjective before their noun opens a noun phrase, after a
// verb or another adjective too (サポートされているバージョンまたはサポートされていない
// バージョン), never read as a verb of its own.
TEST(SystemDictionary, AParticipleJoinedToAnAdjectiveBeforeTheNoun) {
    const PoliteCase cases[] = {
        {"It lists supported or unsupported versions.",
         "サポートされているバージョンまたはサポートされていないバージョンを一覧表示します。"},
        {"There may be newer supported or unsupported versions.",
         "より新しいサポートされているバージョンまたはサポートされていないバージョンがあるかもしれません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A program's name as written, then its verb in -s closing the phrase, after a noun: the
// clause describes the noun, the name its subject (xdg-settingsが知っているプロパティ); a word
// that describes before a noun in -s stays in the noun phrase.
TEST(SystemDictionary, AClauseWhoseSubjectIsAName) {
    const PoliteCase cases[] = {
        {"List all properties xdg-settings knows about.",
         "xdg-settingsが知っているすべてのプロパティを一覧表示します。"},
        {"It prints the options xdg-settings knows.",
         "xdg-settingsが知っているオプションを出力します。"},
        {"The loopback interface and IPv6 link-local addresses are omitted.",
         "ループバックインターフェースとIPv6リンクローカルのアドレスは省略されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// After than, a pronoun and its verb with no object is a clause measured against, said before
// よりも with the pronoun unsaid (期待するよりも, 処理できるよりも); a noun after than stays the
// thing compared (バッファより).
TEST(SystemDictionary, AClauseAfterThan) {
    const PoliteCase cases[] = {
        {"It creates a larger file than you expect.", "期待するよりも大きなファイルを作成します。"},
        {"It uses more memory than it needs.", "必要であるよりも多くのメモリを使用します。"},
        {"The file is larger than you expect.", "ファイルは期待するよりも大きいです。"},
        {"The file is larger than the buffer.", "ファイルはバッファより大きいです。"},
        {"It never encounters a line which is longer than it can handle.",
         "それは、処理できるよりも長い行に遭遇することはありません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "as to" right after a noun says what the claim or the statement is on, the noun's
// (その適合性についての主張); a claim had or not had is one made (主張), not a demand (請求).
TEST(SystemDictionary, WhatAClaimIsAsTo) {
    const PoliteCase cases[] = {
        {"It is provided with no claim as to its suitability.",
         "それはその適合性についての主張なしで提供されます。"},
        {"It is provided without any claim as to its suitability.",
         "それはその適合性についてのいかなる主張もなしに提供されます。"},
        {"It makes no representations as to the accuracy of the data.",
         "データの正確性についての表明を行いません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Two -ing participles joined by or or and after a noun share the object after the second,
// said once before both (キーを含んだり参照したりするファイル), never the first left alone.
TEST(SystemDictionary, TwoParticiplesSharingAnObject) {
    const PoliteCase cases[] = {
        {"Keep all material mentioning or referencing this software.",
         "このソフトウェアを言及または参照するすべての資料を保持してください。"},
        {"Remove the files containing or referencing the key.",
         "キーを含んだり参照したりするファイルを削除してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An -ing act after a verb that takes no object (block, exit) is done as it happens, in its
// te form before the verb (待ってブロックします), never what is blocked or ended.
TEST(SystemDictionary, AnActDoneWhileBlockingOrExiting) {
    const PoliteCase cases[] = {
        {"Any process attempting to write to the frozen filesystem will block waiting for "
         "the filesystem to be unfrozen.",
         "凍結されたファイルシステムに書き込もうとするプロセスは、ファイルシステムがフリーズ解除される"
         "のを待ってブロックします。"},
        {"The command exits printing an error.", "コマンドはエラーを出力して終了します。"},
        {"Try building the program.", "プログラムをビルドしてみてください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Two modals joined by or share the verb after the second; each says it in turn, the first
// plain, each with its own denial (起動できない、または起動しません).
TEST(SystemDictionary, TwoModalsJoinedByOr) {
    const PoliteCase cases[] = {
        {"The program cannot or will not start.", "プログラムは起動できない、または起動しません。"},
        {"Do not trigger a rule that you cannot or will not follow.",
         "従うことができない、または従わない規則を引き起こさないでください。"},
        {"You can or must follow the rule.", "規則に従うことができる、または従わなければなりません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A relative clause with an object of its own can leave the object of the to-phrase after it
// to the head noun (調べる権限があるファイル, 無視させたいパターン).
TEST(SystemDictionary, ARelativeWhoseToPhraseLeavesItsObject) {
    const PoliteCase cases[] = {
        {"Select the files that the user has permission to examine.",
         "ユーザーに調べる権限があるファイルを選択してください。"},
        {"Select the files which you want the program to ignore.",
         "プログラムに無視させたいファイルを選択してください。"},
        {"The patterns which a user wants Git to ignore in all situations are listed.",
         "ユーザーがGitにすべての状況で無視させたいパターンは一覧表示されます。"},
        // (an object after the to-phrase is its own: a clause of what is said)
        {"The user knows that the program has permission to read the file.",
         "ユーザーは、プログラムにファイルを読み込む権限があることを知っています。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A when-clause right after the second of two verbs joined by and is the time of that act
// alone, said before its phrase (…を捕捉し、…見つかったときにコミットを中止します); one after
// a single verb keeps its place first.
TEST(SystemDictionary, AWhenClauseOfTheSecondVerb) {
    const PoliteCase cases[] = {
        {"The hook catches lines with trailing whitespace and aborts the commit when such a line "
         "is found.",
         "フックは末尾の空白で行を捕捉し、そのような行が見つかったときにコミットを中止します。"},
        {"It aborts the commit when such a line is found.",
         "そのような行が見つかったとき、コミットを中止します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Itself or themselves between a modal and its verb sets the subject apart from the rest, as
// right after the noun (子供自身, プログラム自体).
TEST(SystemDictionary, ASubjectSetApartAfterTheModal) {
    const PoliteCase cases[] = {
        {"The children must themselves have their own entries.",
         "子供自身には、自分の項目がなければなりません。"},
        {"The programs can themselves read the file.",
         "プログラム自体はファイルを読み込むことができます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// After what a thing can be used for, "but" and a verb with its object is a request to the
// reader (読んでください), not a second act of the thing; an adverb between commas before the
// "but" keeps the sentence whole. A second act that shares the subject stays a statement.
TEST(SystemDictionary, ARequestAfterButFollowingWhatCanBeDone) {
    const PoliteCase cases[] = {
        {"The option can be used to pause zip, but read the descriptions below.",
         "オプションを使って、zipを一時停止できますが、以下の説明を読んでください。"},
        {"The -sp option can be used to pause zip, for example, but read the descriptions below.",
         "たとえば、-spオプションを使って、zipを一時停止できますが、以下の説明を読んでください。"},
        {"The option pauses zip, for example, and the file is kept.",
         "たとえば、オプションはzipを一時停止し、ファイルは保持されます。"},
        {"The file can be created, but remain empty.", "ファイルは作成できますが、空のままです。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Predicates of one be in a condition, the last a participle spelled like its base form
// ("unset"): each is said of the subject, and the condition stays a statement (never a request).
TEST(SystemDictionary, PredicatesOfOneBeEndingInAParticipleLikeItsBase) {
    const PoliteCase cases[] = {
        {"If the variable is empty or unset, the default is used.",
         "変数が空で、または設定を解除される場合は、デフォルトが使われます。"},
        {"If the value is small, empty, or unset, the default is used.",
         "値が小さく、空で、または設定を解除される場合は、デフォルトが使われます。"},
        {"If the variable is empty or written, the default is used.",
         "変数が空で、または書かれる場合は、デフォルトが使われます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "another one" as a subject stands for a thing of the kind said before (別のもの), here the
// subject of a second clause of a condition after "and meanwhile"; no word is lost.
TEST(SystemDictionary, AnotherOneAsTheSubjectOfASecondCondition) {
    const PoliteCase cases[] = {
        {"If a system call is being executed and meanwhile another one is being called from a "
         "different thread then strace marks the call.",
         "システムコールが実行されており、その間に、別のものが別のスレッドから呼び出されている場合、"
         "straceは呼び出しをマークします。"},
        {"If a call is running and meanwhile another call is made, the tool waits.",
         "呼び出しが実行しており、その間に、別の呼び出しが行われる場合、ツールは待ちます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A job that a program runs is a computer's (ジョブ); a person's job stays 仕事.
TEST(SystemDictionary, AJobOfAComputerOrOfAPerson) {
    const PoliteCase cases[] = {
        {"The scheduler runs each job in turn.", "スケジューラーは各ジョブを順に実行します。"},
        {"The job failed because the file was missing.",
         "ファイルが欠けていたため、ジョブは失敗しました。"},
        {"She found a new job in Tokyo.", "彼女は東京で新しい仕事を見つけました。"},
        {"You did a good job.", "良い仕事を行いました。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// The name a thing may not be given: denied as what it is called (Fooと呼ばれない), and
// forbidden where a permission is asked for (Fooと呼んではならない), never a guess that it is
// something called Foo.
TEST(SystemDictionary, ANameAThingMayNotBeGiven) {
    const PoliteCase cases[] = {
        {"The program is not called Foo.", "プログラムはFooと呼ばれません。"},
        {"Products may not be called Foo.", "製品はフーと呼ばれないかもしれません。"},
        {"The products may not be called Foo without prior written permission.",
         "製品は事前の書面による許可なしにフーと呼んではなりません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "back" after a verb is where a thing returns (戻す), never the noun 後ろ; "back and forth"
// is one adverb (行ったり来たり), no English word left.
TEST(SystemDictionary, BackAfterAVerb) {
    const PoliteCase cases[] = {
        {"Keys are never migrated back to the old format.",
         "キーは古い形式に戻されることはありません。"},
        {"The cursor moves back and forth.", "カーソルは行ったり来たり移動します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "another one" is a thing of its own (別のもの), subject or object, never 別の left bare.
TEST(SystemDictionary, AnotherOneAsAThing) {
    const PoliteCase cases[] = {
        {"Another one is being called from a different thread.",
         "別のものは別のスレッドから呼び出されています。"},
        {"Use another one.", "別のものを使用してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Extra space or data is more than is needed (余分な); extra parameters or a status are
// added ones (追加の).
TEST(SystemDictionary, ExtraAsMoreOrAsAdded) {
    const PoliteCase cases[] = {
        {"It uses no extra disk space.", "余分なディスク容量を使用しません。"},
        {"The extra data is lost.", "余分なデータは失われます。"},
        {"It provides extra exit status.", "追加の終了ステータスを提供します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// never before a second participle of the same be, after a comma alone or but: the denial
// kept (コピーされることはありません).
TEST(SystemDictionary, NeverBeforeASecondParticiple) {
    const PoliteCase cases[] = {
        {"The file is removed, never copied.",
         "ファイルは削除され、コピーされることはありません。"},
        {"The file is copied, but never removed.",
         "ファイルはコピーされますが、削除されることはありません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "may not" of a passive on a thing: what befalls it may now and then not happen
// (追い出されないことがある); what the reader would do to it cannot be done (指定できない);
// what may not be done to a notice stays forbidden.
TEST(SystemDictionary, MayNotOfAPassiveOnAThing) {
    const PoliteCase cases[] = {
        {"A cached passphrase may not be evicted immediately from memory.",
         "キャッシュされたパスフレーズがメモリからすぐに追い出されないことがあります。"},
        {"The file may not be overwritten.", "ファイルは上書きされないことがあります。"},
        {"This option may not be specified with the -z option.",
         "このオプションは-zオプションで指定できません。"},
        {"This notice may not be removed from any source distribution.",
         "この通知はいかなるソース配布物からも削除してはなりません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "is best used": the act done to the thing is what is best (使うのが最適です), not the thing
// best and the act told apart in the past.
TEST(SystemDictionary, BestDoneAsTheBestWay) {
    const PoliteCase cases[] = {
        {"This command is best used with the --generate option.",
         "このコマンドは--generateオプションと一緒に使うのが最適です。"},
        {"Such files are best avoided.", "そのようなファイルは避けるのが最適です。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "may be able to", "should be able to": the ability under a modal that keeps its sense, a
// guess or what is expected (できるかもしれない, できるはずだ); denied, the ability is
// (開けないかもしれない).
TEST(SystemDictionary, AnAbilityUnderAnotherModal) {
    const PoliteCase cases[] = {
        {"You may be able to download and install the compiler.",
         "コンパイラをダウンロードし、インストールできるかもしれません。"},
        {"You may not be able to open the file.", "ファイルを開けないかもしれません。"},
        {"You should be able to install the latest version.",
         "最新バージョンをインストールできるはずです。"},
        {"The program might be able to recover the data.",
         "プログラムはデータを復元できるかもしれません。"},
        {"You are able to read the file.", "ファイルを読み込むことができます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A sentence of a participle alone and what the thing is for describes the thing, in the
// present and passive (テストに主に使われます); a release note's headline stays what was done.
TEST(SystemDictionary, AParticipleAloneWithWhatItIsFor) {
    const PoliteCase cases[] = {
        {"Used mostly for testing.", "テストに主に使われます。"},
        {"Used only for debugging.", "デバッグにのみ使われます。"},
        {"Used as a fallback when the server is down.",
         "サーバーが停止しているとき、フォールバックとして使われます。"},
        {"Licensed under the MIT License.", "MIT Licenseの下でライセンスされています。"},
        {"Fixed a crash in the parser.", "パーサーのクラッシュを修正しました。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "want to not run it": the denial said by the wish, the act in its stem (実行したくない),
// whether the reader or another is to leave it undone.
TEST(SystemDictionary, AWishThatAnActNotBeDone) {
    const PoliteCase cases[] = {
        {"I want to not run it.", "私はそれを実行したくありません。"},
        {"If you want to not run it, remove the file.",
         "それを実行したくない場合は、ファイルを削除してください。"},
        {"If you want the program to not run, remove the file.",
         "プログラムに実行させたくない場合は、ファイルを削除してください。"},
        {"You don't want to run it.", "それを実行したくありません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "leave this setting alone": the thing left as it is (そのままにする), like "untouched";
// an alone of the subject stays 単独で.
TEST(SystemDictionary, AThingLeftAlone) {
    const PoliteCase cases[] = {
        {"Leave this setting alone.", "この設定をそのままにしてください。"},
        {"Leave the file alone if it is in use.",
         "それが使用中の場合は、ファイルをそのままにしてください。"},
        {"It leaves the file alone.", "ファイルをそのままにします。"},
        {"The program runs alone.", "プログラムは単独で実行されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// signal as a verb: what a program makes known, with its clause (完了したことを通知する); a
// process signalled is sent a signal (シグナルを送られたプロセス); after an article and a name
// it is still the noun (SIGUSR1シグナルを送る), and a compound of it keeps its term
// (シグナルハンドラ).
TEST(SystemDictionary, SignalAsAVerbAndAsANoun) {
    const PoliteCase cases[] = {
        {"The program waits until the service signals that a write has completed.",
         "プログラムは、サービスが書き込みが完了したことを通知するまで待ちます。"},
        {"The processes that were signaled are listed.",
         "シグナルを送られたプロセスは一覧表示されます。"},
        {"You can send a SIGUSR1 signal to the process.",
         "プロセスにSIGUSR1シグナルを送ることができます。"},
        {"The TERM signal kills any process.", "TERMシグナルはプロセスを強制終了します。"},
        {"The bug in the signal handler was fixed.", "シグナルハンドラのバグは修正されました。"},
        {"The program notifies the user.", "プログラムはユーザーに知らせます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "is to be deleted" inside another clause: what is meant to be done, no duty (削除される
// か, 使われるキー); on its own, or denied, it stays a duty or a prohibition.
TEST(SystemDictionary, BeToInsideAnotherClause) {
    const PoliteCase cases[] = {
        {"The keyword indicates which file is to be deleted.",
         "キーワードはどのファイルが削除されるかを示します。"},
        {"Keys which are to be used through the agent are listed.",
         "エージェントを通じて使われるキーは一覧表示されます。"},
        {"The files are to be removed.", "ファイルは削除しなければなりません。"},
        {"The notices are not to be removed.", "通知は削除してはいけません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "the file needs to be removed" after a condition closed by its comma: the main clause's
// own thing, said actively as its topic (ファイルは削除する必要があります); inside a clause
// of its own it is the object of the act (どのファイルを更新する必要があるか).
TEST(SystemDictionary, ANeedOfAThingAfterACondition) {
    const PoliteCase cases[] = {
        {"If the program is old, the file may need to be removed.",
         "プログラムが古い場合、ファイルは削除する必要があるかもしれません。"},
        {"If the program is old, the file needs to be removed.",
         "プログラムが古い場合、ファイルは削除する必要があります。"},
        {"The tool decides which files need to be updated.",
         "ツールはどのファイルを更新する必要があるかを決めます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "Previous versions of tar failed to preserve ...": a verb that takes an infinitive, in -ed
// before "to" and a verb, is the sentence's own verb, no participle of the noun before it;
// what one fails at takes に (保持することに失敗しました).
TEST(SystemDictionary, AFailureToActAfterTheSubject) {
    const PoliteCase cases[] = {
        {"Previous versions of tar failed to preserve permissions of empty directories.",
         "tarの以前のバージョンは空のディレクトリの権限を保持することに失敗しました。"},
        {"Given this option, tar fails to preserve permissions.",
         "このオプションが与えられた場合、tarは権限を保持することに失敗します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Examples after "such as" that close with "etc." or "and so on" already end in など; it is
// said once before the noun.
TEST(SystemDictionary, SuchAsExamplesEndingTheirOwnList) {
    const PoliteCase cases[] = {
        {"It keeps files such as HEAD, index, etc.",
         "HEAD、インデックスなどのファイルを保持します。"},
        {"Files such as logs, caches and so on are removed.",
         "ログ、キャッシュなどのファイルは削除されます。"},
        {"Use an editor such as vi or emacs.", "viやemacsなどのエディターを使ってください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// After a verb's object, "and" and a what-clause closing the sentence are the list's last
// item (…とそれらが何を意味するか); the clause's own subject stays in it.
TEST(SystemDictionary, WhatClauseClosingAnObjectList) {
    const PoliteCase cases[] = {
        {"The man page should indicate the exit codes and what they mean.",
         "マニュアルページは終了コードとそれらが何を意味するかを示すはずです。"},
        {"It shows the files and what they contain.",
         "ファイルとそれらが何を含むかを表示します。"},
        {"It prints the name and what is shown.", "名前と何が表示されるかを出力します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Three names or more in quotes, listed by commas, before the noun they name: each kept as
// written in its quotes, the noun said once after the last (「dev」、「pidfd」、「socket」引数);
// two names say the noun with each.
TEST(SystemDictionary, QuotedNamesListedBeforeTheirNoun) {
    const PoliteCase cases[] = {
        {"Fixed behaviour of \"dev\", \"pidfd\", and \"socket\" arguments.",
         "「dev」、「pidfd」、「socket」引数の動作を修正しました。"},
        {"The \"dev\", \"pidfd\" and \"socket\" arguments are accepted.",
         "「dev」、「pidfd」、「socket」引数は受け付けられます。"},
        {"Use the \"dev\", \"pidfd\", \"tty\" or \"socket\" options.",
         "「dev」、「pidfd」、「tty」、または「socket」オプションを使ってください。"},
        {"Fixed behaviour of \"dev\" and \"socket\" arguments.",
         "「dev」引数と「socket」引数の動作を修正しました。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "Note that A and B": a second clause after and is noted as well, the first said in its
// joining form; a condition or reason closing the second is its own.
TEST(SystemDictionary, TwoClausesNotedTogether) {
    const PoliteCase cases[] = {
        {"Note that the file is removed and the directory is kept.",
         "ファイルは削除され、ディレクトリは保持されることに注意してください。"},
        {"Note that the file is removed, and the directory is kept.",
         "ファイルは削除され、ディレクトリは保持されることに注意してください。"},
        {"Note that insecure repositories are strongly discouraged and all options will "
         "eventually be removed.",
         "安全でないリポジトリは強く非推奨で、すべてのオプションは最終的に削除されることに注意して"
         "ください。"},
        {"Note that the files and the directories will be removed.",
         "ファイルとディレクトリは削除されることに注意してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Three participles or more of a passive that may be done, listed sharing their subject, are
// said as the acts listed as nouns before the last one's ending (変更、コピー、および再配布
// することができます), as those of a plain passive are.
TEST(SystemDictionary, ListedActsAThingMayUndergo) {
    const PoliteCase cases[] = {
        {"The file may be modified, copied and redistributed.",
         "ファイルは変更、コピー、および再配布することができます。"},
        {"The file is modified, copied and redistributed.",
         "ファイルは変更、コピー、および再配布されます。"},
        {"The file may be modified and redistributed.",
         "ファイルは変更し、再配布することができます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// ", either X or Y" after a noun closing the sentence: the two things it may be, said in
// brackets after it, not left after the sentence's verb.
TEST(SystemDictionary, EitherOfTwoAfterANounsComma) {
    const PoliteCase cases[] = {
        {"You can build it from the sources, either a tarball or a git checkout.",
         "ソース（tarballまたはgitチェックアウトのどちらか）からそれをビルドできます。"},
        {"You can use any editor, either vi or emacs.",
         "任意のエディター（viまたはemacsのどちらか）を使うことができます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "either to X or to Y" after the object: two phrases of the verb, the either only announcing
// the choice; before a verb the "to" stays an infinitive's.
TEST(SystemDictionary, EitherBeforeTwoToPhrases) {
    const PoliteCase cases[] = {
        {"Set the clock either to UTC or to the local time.",
         "時計をUTCまたはローカル時刻に設定してください。"},
        {"The clock is set either to UTC or to the local time.",
         "時計は、UTCまたはローカル時刻に設定されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Two acts named by -ing words joined by and, sharing their object, are one pair of nouns
// and する (作成および削除する); an act of a verb of its own keeps its te form.
TEST(SystemDictionary, PairOfActsSharingTheirObject) {
    const PoliteCase cases[] = {
        {"libcbor is a C library for parsing and generating CBOR.",
         "libcborはCBORを解析および生成するためのCライブラリです。"},
        {"The package includes commands for creating and removing users.",
         "パッケージには、ユーザーを作成および削除するためのコマンドが含まれています。"},
        {"It is used for reading and writing files.",
         "それはファイルを読み、書き込むために使われます。"},
        {"The tool creates and removes users.", "ツールはユーザーを作成し、削除します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// After an -ing act and its bare noun, "and" and a second -ing word with a bare noun are the
// next act with its own object, not a second item of the first act's object.
TEST(SystemDictionary, SecondActAfterAnActsBareObject) {
    const PoliteCase cases[] = {
        {"It is a tool for creating users and removing groups.",
         "それはユーザーを作成し、グループを削除するためのツールです。"},
        {"It supports creating users and removing groups.",
         "ユーザーを作成し、グループを削除することをサポートしています。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "N times" after a verb counts how often it is done (3回), never hours; before a
// comparative it says by how much (3倍速い); a hexadecimal number stays as written.
TEST(SystemDictionary, TimesAsACountOrAMultiple) {
    const PoliteCase cases[] = {
        {"Run the command three times.", "コマンドを3回実行してください。"},
        {"Try two times.", "2回試してください。"},
        {"If the option is given three times, the output is verbose.",
         "オプションが3回指定された場合、出力は詳細です。"},
        {"Repeat the test 10 times before you commit.",
         "コミットする前に、テストを10回繰り返してください。"},
        {"It is three times faster than gzip.", "それはgzipより3倍速いです。"},
        {"The new version is twice faster than the old one.",
         "新しいバージョンは古いものより2倍速いです。"},
        {"Set the flag to 0x1F to enable all bits.",
         "すべてのビットを有効にするには、フラグを0x1Fに設定してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "as much X as possible" is one quantity (できるだけ多くのX) even with an infinitive of the
// noun before its closing "as possible" and after an indirect object; nothing of it is left
// as a stray として or 可能.
TEST(SystemDictionary, AsMuchAsPossibleAroundAnInfinitive) {
    const PoliteCase cases[] = {
        {"It gives users as much time as possible.",
         "ユーザーにできるだけ多くの時間を与えます。"},
        {"It gives as much permission to work with this software as possible.",
         "このソフトウェアで動作するできるだけ多くの権限を与えます。"},
        {"Use as much memory as possible.", "できるだけ多くのメモリを使用してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "in some respects" is a way a thing is so (いくつかの点で), not esteem, and it leaves
// "similar ... to" whole after seem or appear.
TEST(SystemDictionary, InSomeRespectsBetweenAnAdjectiveAndItsPhrase) {
    const PoliteCase cases[] = {
        {"It is similar in some respects to the Korn shell.",
         "それはKornシェルにいくつかの点で似ています。"},
        {"It makes it appear similar in some respects to the Korn shell.",
         "それがKornシェルにいくつかの点で似ているようであるようにします。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "twice as much X", "three times as many X" are the noun that many times over (2倍のX),
// what it is measured against said before it (gzipの2倍のメモリ); no stray として or 2回.
TEST(SystemDictionary, MultipleAsMuchAsAQuantity) {
    const PoliteCase cases[] = {
        {"It uses twice as much memory.", "2倍のメモリを使用します。"},
        {"Compression needs three times as many passes.", "圧縮は3倍のパスが必要です。"},
        {"It uses twice as much memory as gzip.", "gzipの2倍のメモリを使用します。"},
        {"It uses twice as much memory as gzip does.", "gzipの2倍のメモリを使用します。"},
        {"Run it twice as a test.", "テストとしてそれを2回実行してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "the remote", "one remote of the submodule": the remote repository as a thing (リモート),
// the phrase around it parsed whole.
TEST(SystemDictionary, RemoteAsANoun) {
    const PoliteCase cases[] = {
        {"The check ensures that any updates from the remote have been incorporated locally.",
         "チェックは、リモートからの更新がローカルで組み込まれたことを保証します。"},
        {"The commits are available on at least one remote of the submodule.",
         "コミットは、サブモジュールの少なくとも1つのリモートで利用できます。"},
        {"By default, the remote host is accessed via the rsh command.",
         "デフォルトでは、リモートホストはrshコマンドでアクセスされます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Times of files and of calls in their sense: the time a file was last changed, hyphen or
// not (最終更新時刻), and the moment a thing is done (適切なタイミングで), never hours.
TEST(SystemDictionary, TimesOfFilesAndOfCalls) {
    const PoliteCase cases[] = {
        {"It compares the last-modification times of the files.",
         "ファイルの最終更新時刻を比較します。"},
        {"The scripts are called at the appropriate times.",
         "スクリプトは適切なタイミングで呼び出されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A quantity word before the subject's noun ("more memory", "fewer files") still opens the
// clause of a condition or a time, which is no question.
TEST(SystemDictionary, QuantityBeforeTheSubjectOfACondition) {
    const PoliteCase cases[] = {
        {"If more memory is needed, the program stops.",
         "より多くのメモリが必要な場合、プログラムは停止します。"},
        {"When more memory is needed, the program stops.",
         "より多くのメモリが必要な場合、プログラムは停止します。"},
        {"If less memory is used, the program grows.",
         "より少ないメモリが使われる場合、プログラムは成長します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "others" with or without an article is the subject of a condition or a time before its
// verb, so the clause is said in full, the subordinator kept.
TEST(SystemDictionary, OthersAsTheSubjectOfACondition) {
    const PoliteCase cases[] = {
        {"If the others change, the file is updated.",
         "他のものが変わる場合は、ファイルは更新されます。"},
        {"The file is updated whenever the others change.",
         "他のものが変わるたびに、ファイルは更新されます。"},
        {"The file is updated when others change it.",
         "ファイルは、他のものがそれを変更するときに更新されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "how many" or "how much" before the subject of a verb's question: the number or the amount
// of the things the clause holds of is what the verb takes (存在するファイルの数を数える).
TEST(SystemDictionary, HowManyAsTheNumberOfThings) {
    const PoliteCase cases[] = {
        {"Count how many files exist.", "存在するファイルの数を数えてください。"},
        {"Print how many lines matched.", "一致した行の数を出力してください。"},
        {"This option controls how many requests may be in progress.",
         "このオプションは進行中かもしれない要求の数を制御します。"},
        {"The tool shows how much memory is used.", "ツールは使われるメモリの量を表示します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A capital A listed with another capital letter by "and" or "or" is a name like that letter,
// no article: the subject it opens is kept.
TEST(SystemDictionary, LetterAListedWithAnotherLetter) {
    const PoliteCase cases[] = {
        {"Note that A and B will be removed.", "AとBは削除されることに注意してください。"},
        {"A and B will be removed.", "AとBは削除されます。"},
        {"If A and B are installed, the program works.",
         "AとBがインストールされている場合、プログラムは動作します。"},
        {"Use A or B.", "AまたはBを使用してください。"},
        {"A file and B are removed.", "ファイルとBは削除されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "whatever" before a verb or a clause is the thing the clause holds of (…もの); before a noun
// a clause describes, the clause alone says which one. "whatever you want" stays a term.
TEST(SystemDictionary, WhateverAsTheThingAClauseHoldsOf) {
    const PoliteCase cases[] = {
        {"The default is whatever is left.", "デフォルトは残っているものです。"},
        {"The program prints whatever the user types.",
         "プログラムはユーザーが入力するものを出力します。"},
        {"You get reports pertaining to /bin/sh or whatever interpreter you're using.",
         "/bin/shまたは使っているインタープリターに関する報告を得ます。"},
        {"You can do whatever you want with this stuff.",
         "このもので好きなことを行うことができます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "as if" opens a clause of what an act is done like (…かのように), but "the same as if" keeps
// its case compared with; a clause of its own condition after ", which means that ..." is said
// first within what the sentence amounts to.
TEST(SystemDictionary, AsIfAndConditionsOfWhatItMeans) {
    const PoliteCase cases[] = {
        {"Devices are read as if they were ordinary files.",
         "通常のファイルだったかのように、デバイスは読み込まれます。"},
        {"If the flags are omitted, then the behavior is the same as if the option was "
         "specified.",
         "フラグが省略された場合、動作はオプションが指定された場合と同じです。"},
        {"The file is read, which means that devices are read if they exist.",
         "ファイルは読み込まれます。つまり、それらが存在する場合は、デバイスは読み込まれます。"},
        {"By default, ACTION is read, which means that devices are read just as if they were "
         "ordinary files.",
         "デフォルトでは、ACTIONは読み込まれます。つまり、それらが通常のファイルだったかのように、"
         "デバイスは読み込まれます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A description opening with a verb in -s that is a plural noun too takes the question after
// it ("Controls how ..."); "how many" or "how much" before a noun a clause with its own subject
// acts on counts those things (許可する間隔の量).
TEST(SystemDictionary, DescriptionOfWhatAQuestionCounts) {
    const PoliteCase cases[] = {
        {"Controls how many concurrent requests may be in progress at any point in time.",
         "時間の任意の点に進行中かもしれない同時の依頼の数を制御します。"},
        {"Controls how the file is read.", "ファイルがどのように読み込まれるかを制御します。"},
        {"Controls whether the file is read.", "ファイルが読み込まれているかどうかを制御します。"},
        {"Controls are shown on the screen.", "制御は画面に表示されます。"},
        {"Specifies how much spacing we allow after a word.",
         "私たちが単語の後に許可する間隔の量を指定します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "themselves" or "itself" right after a relative pronoun or its modal stresses the noun the
// clause is said of, which is its subject already: the clause is read whole, the stress unsaid.
TEST(SystemDictionary, SelfInARelativeClause) {
    const PoliteCase cases[] = {
        {"The program ignores the children, which must themselves have their own entries.",
         "プログラムは、子を無視し、それらは独自の項目を持っていなければなりません。"},
        {"The program ignores the children, which themselves have their own entries.",
         "プログラムは、独自の項目がある子を無視します。"},
        {"The children must themselves have their own entries.",
         "子供自身には、自分の項目がなければなりません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "does not allow you to V": what is not made possible cannot be done (削除できません), never
// the act said possible; what it will not let be so is refused (…ことを許可しません).
TEST(SystemDictionary, NotAllowingSaysItCannotBeDone) {
    const PoliteCase cases[] = {
        {"The tool does not allow you to remove the file.", "ツールでファイルを削除できません。"},
        {"This option does not let you change the owner.", "このオプションで所有者を変更できません。"},
        {"The server will not allow users to log in.", "サーバーでユーザーがログインできません。"},
        {"The program does not permit you to write to the file.",
         "プログラムでファイルに書き込むことができません。"},
        {"The tool does not allow the value to be empty.", "ツールは値が空であることを許可しません。"},
        // (allowed, it can be done)
        {"The tool allows you to remove the file.", "ツールでファイルを削除できます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "in no particular order": the order is none in particular (順不同で), its no kept.
TEST(SystemDictionary, InNoParticularOrder) {
    const PoliteCase cases[] = {
        {"The files are listed in no particular order.", "ファイルは順不同で一覧表示されます。"},
        {"It prints the names in no specific order.", "名前を順不同で出力します。"},
        {"The files are listed in any order.", "ファイルは任意の順序で一覧表示されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "(at least not without V-ing X)": a denied without is the act it takes (使わない限りは), or
// the thing it is not done without (なしでは); the not never left standing as ない alone.
TEST(SystemDictionary, NotWithoutSaysWhatItTakes) {
    const PoliteCase cases[] = {
        {"The tool will not remove a package (at least not without using the force options).",
         "ツールは、パッケージを削除しません（少なくとも強制オプションを使わない限りは）。"},
        {"The tool will not remove a package (not without using the force options).",
         "ツールは、パッケージを削除しません（強制オプションを使わない限りは）。"},
        {"The tool will not remove a package, at least not without the force options.",
         "ツールは、パッケージを削除しません、少なくとも強制オプションなしでは。"},
        // (without alone, the act not done)
        {"The tool will not remove a package without using the force options.",
         "ツールは、強制オプションを使わずにパッケージを削除しません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "the running process": after a determiner, running says what is running, and the noun
// after it is translated (実行中のプロセス); a bare running before a verb's base form still
// runs the program of that name, kept as written (makeを実行する).
TEST(SystemDictionary, TheRunningThingIsNoProgramName) {
    const PoliteCase cases[] = {
        {"It kills the running process.", "実行中のプロセスを強制終了します。"},
        {"It takes over the sockets from the already running process.",
         "すでに実行中のプロセスからソケットを引き継ぎます。"},
        {"It checks a running program.", "実行中のプログラムを確認します。"},
        {"Before running make, set the variable.", "makeを実行する前に、変数を設定してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "only" before an adjective and a plural noun limits them wherever the phrase stands
// (英数字の文字だけが), never read as 唯一の, nor as the "only" that sets a clause against
// the one before it (…同じですが、), which takes a pronoun.
TEST(SystemDictionary, OnlyLimitsTheSubjectAfterAComma) {
    const PoliteCase cases[] = {
        {"If file is not specified, only alphanumeric characters are compared.",
         "fileが指定されていない場合は、英数字の文字だけが比較されます。"},
        {"The file is used, and only alphanumeric characters are compared.",
         "ファイルは使われ、英数字の文字だけが比較されます。"},
        {"The file is used, only alphanumeric characters are compared and the case is ignored.",
         "ファイルは使われ、英数字の文字だけが比較され、場合は無視されます。"},
        {"This is the same as -o, only it appends to the file.",
         "これは、-oと同じですが、ファイルに追加します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A word the lexicons hold unhyphenated or as two words, written with a hyphen ("back-up",
// "side-effect", "re-create", "front-ends"), is that word, not English left in the output.
TEST(SystemDictionary, AHyphenatedSpellingReadsAsTheWord) {
    const PoliteCase cases[] = {
        {"Make a back-up of the repository.", "リポジトリのバックアップを作ってください。"},
        {"The side-effect is harmless.", "副作用は無害です。"},
        {"The tool will re-create the database.", "ツールはデータベースを再作成します。"},
        {"All front-ends support this feature.", "すべてのフロントエンドはこの機能をサポートしています。"},
        {"Each failed log-in is recorded.", "失敗した各ログインは記録されます。"},
        // (a word that says how a thing bears on a noun keeps its own reading)
        {"The option enables user-specific settings.", "オプションはユーザー固有の設定を有効にします。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "help you V": after the reader helped, a base form that is also a noun is the verb helped
// to (プログラムを作るのに役立ちます), not a noun helped nor the program make.
TEST(SystemDictionary, HelpYouWithAVerbThatIsAlsoANoun) {
    const PoliteCase cases[] = {
        {"The tools help you build programs.", "ツールはプログラムをビルドするのに役立ちます。"},
        {"The tools help you make your programs faster.",
         "ツールはプログラムを速くするのに役立ちます。"},
        {"The tools help you make programs.", "ツールはプログラムを作るのに役立ちます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "when not sure about X", "if unsure about X": a quality after the subordinator, denied or
// with what it is about, is the condition on the reader (…について確かでない場合は), never
// when as いつ nor the not left alone as ない.
TEST(SystemDictionary, AConditionOfAQualityDeniedOrAboutAThing) {
    const PoliteCase cases[] = {
        {"Use the command when not sure about the current setting.",
         "現在の設定について確かでない場合は、コマンドを使ってください。"},
        {"Use the command if unsure about the current setting.",
         "現在の設定について確信がない場合は、コマンドを使ってください。"},
        {"When not sure, use the command.", "確かでない場合は、コマンドを使ってください。"},
        {"Use the default value if not specified.",
         "指定されていない場合は、デフォルト値を使用してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "also allows you to V": the also of what is made possible is the act's (削除することも
// できます), never dropped with the allow.
TEST(SystemDictionary, AlsoAllowingSaysTheActToo) {
    const PoliteCase cases[] = {
        {"This option also allows you to remove the file.",
         "このオプションでファイルを削除することもできます。"},
        {"This option also allows a different name to be specified.",
         "このオプションで異なる名前を指定することもできます。"},
        {"The tool also lets users change the owner.",
         "ツールでユーザーが所有者を変更することもできます。"},
        {"You can also remove the file.", "ファイルを削除することもできます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// So are its now and still: what has come to be possible (削除できるようになりました), what
// is possible yet (まだ削除できます).
TEST(SystemDictionary, NowOrStillAllowingSaysTheAct) {
    const PoliteCase cases[] = {
        {"This option now allows you to remove the file.",
         "このオプションでファイルを削除できるようになりました。"},
        {"This option still allows you to remove the file.",
         "このオプションでまだファイルを削除できます。"},
        {"You can now remove the file.", "ファイルを削除できるようになりました。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "even after", "even before": the time that does not change the outcome keeps its even
// (終了した後でも, 開かれる前でも); without it the time is plain (開かれる前に).
TEST(SystemDictionary, EvenAfterOrBeforeKeepsItsEven) {
    const PoliteCase cases[] = {
        {"Even after freezing, the file system can contain data.",
         "フリーズした後でも、ファイルシステムはデータを含めることができます。"},
        {"The file is kept even after the program exits.",
         "プログラムが終了した後でも、ファイルは保持されます。"},
        {"The lock is taken even before the file is opened.",
         "ファイルが開かれる前でも、ロックは取られます。"},
        {"Run it before the file is opened.", "ファイルが開かれる前に、それを実行してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// The only said after an object goes before its を (変数HOMEとSHELLだけを), never after it.
TEST(SystemDictionary, OnlyBeforeTheObjectParticle) {
    const PoliteCase cases[] = {
        {"Use these tests only for development.", "開発にこれらのテストだけを使用してください。"},
        {"The tool defaults to only set the variables HOME and SHELL.",
         "ツールはデフォルトで変数HOMEとSHELLだけを設定します。"},
        {"The tool will only accept commit objects.", "ツールはコミットオブジェクトだけを受け付けます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A phrase after "only" or "not" standing alone after a comma says where alone a thing holds
// (テキスト出力でのみ) and where it does not (PostScript出力ではありません), not the words in
// their English order (だけテキスト出力で、ないPostScript出力で).
TEST(SystemDictionary, OnlyOrNotOfAPhraseStandingAlone) {
    const PoliteCase cases[] = {
        {"There is support for all character sets, but only in the text output, not in the "
         "PostScript output.",
         "すべての文字セットのサポートがありますが、テキスト出力でのみ、PostScript出力では"
         "ありません。"},
        {"The option works in the shell, not in scripts.",
         "オプションは、スクリプトではなく、シェルで動作します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "suppresses the message normally emitted when it fails": after an object, a participle
// with its adverb and a clause of time closing the sentence describes the noun, what is
// done at that time (失敗したときに通常出力されるメッセージ), not a verb left over.
TEST(SystemDictionary, AParticipleAfterAnObjectWithItsTime) {
    const PoliteCase cases[] = {
        {"This suppresses the message normally emitted when it fails.",
         "これは失敗したときに通常出力されるメッセージを抑制します。"},
        {"This suppresses the message normally emitted by the program.",
         "これはプログラムが通常出力するメッセージを抑制します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "It is advisable to back up your data": advice, the act that is better done, said done
// (バックアップしたほうが望ましい); denied in the infinitive it stays plain (削除しないほうが).
TEST(SystemDictionary, AnActThatIsAdvisable) {
    const PoliteCase cases[] = {
        {"It is advisable to back up your data.", "データをバックアップしたほうが望ましいです。"},
        {"It might be advisable to not delete your users on purge of your package.",
         "パッケージのパージでユーザーを削除しないほうが望ましいことがあります。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// After the verb, one word between a list's comma and its closing and/or is an item, even
// where it could start a clause; a list before a verb of its own after a clause's comma is
// that verb's subject.
TEST(SystemDictionary, OneWordItemBeforeTheClosingAnd) {
    const PoliteCase cases[] = {
        {"It reads LABELs, UUIDs and filesystem types from the device.",
         "デバイスからラベル、UUID、およびファイルシステムの種類を読みます。"},
        {"When reading files, names and sizes are checked.",
         "ファイルを読み込むとき、名前とサイズは確認されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Two questions joined by and/or are a list of them, after a preposition or as the verb's
// object (…かと…か); the second is not left after the sentence's verb.
TEST(SystemDictionary, TwoQuestionsJoinedAsAList) {
    const PoliteCase cases[] = {
        {"Read about how it works and how it can be used.",
         "どのようにそれが動作するかとどのようにそれが使えるかについて読んでください。"},
        {"It explains how it works and how it can be used.",
         "どのようにそれが動作するかとどのようにそれが使えるかを説明します。"},
        {"It shows what it does and how it can be used.",
         "それが何をするかとどのようにそれが使えるかを表示します。"},
        {"Check how it works.", "それがどのように動作するかを確認してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Inside the object of a preposition, "as well as" joins a second thing to it, after a comma
// too (字句解析器とスペル辞書のために); after the verb's object it stays what comes in
// addition (…に加えて).
TEST(SystemDictionary, AsWellAsInsideAPrepositionsObject) {
    const PoliteCase cases[] = {
        {"This makes it ideal for lexical analyzers, as well as spelling dictionaries.",
         "これにより、字句解析器とスペル辞書のために理想的になります。"},
        {"It works with files as well as directories.", "ファイルとディレクトリで動作します。"},
        {"This will configure and build all the libraries as well as GDB.",
         "これはGDBに加えてすべてのライブラリを設定し、ビルドします。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Participles of a passive listed with and/or before the last are one list, as with and or
// or alone (コピー、変更、および/または再配布する), inside a relative clause too.
TEST(SystemDictionary, ParticiplesListedWithAndOr) {
    const PoliteCase cases[] = {
        {"The package may be copied, modified, distributed, and/or redistributed.",
         "パッケージは、コピー、変更、配布、および/または再配布することができます。"},
        {"The package may be copied, modified and/or redistributed.",
         "パッケージは、コピー、変更、および/または再配布することができます。"},
        {"It states the terms under which the package may be copied, modified, distributed, "
         "and/or redistributed.",
         "パッケージがコピー、変更、配布、および/または再配布することができる条項を述べます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "be unlike X": the difference is the predicate (Xとは異なります), no place the subject is in.
TEST(SystemDictionary, BeUnlikeAsADifference) {
    const PoliteCase cases[] = {
        {"This is unlike DT_RPATH.", "これはDT_RPATHとは異なります。"},
        {"This behaviour is unlike that of the old version.",
         "この動作は旧バージョンのものとは異なります。"},
        {"The team is in charge of the release.", "チームはリリースを担当しています。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A program named by a common word ("less", "more") right after a subordinator, before is or
// was and an -ing verb, is that program going on, kept as written; a quantity is not.
TEST(SystemDictionary, ProgramNamedByAWordAfterASubordinator) {
    const PoliteCase cases[] = {
        {"Most options may be changed while less is running.",
         "lessが実行している間、ほとんどのオプションは変更することができます。"},
        {"If less memory is used, the program grows.",
         "より少ないメモリが使われる場合、プログラムは成長します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Sure or unsure takes a question of how or where as it takes one of whether; what one is
// sure of stands bare before the adjective (どのように動作するか確信がない).
TEST(SystemDictionary, SureOfHowAClauseHolds) {
    const PoliteCase cases[] = {
        {"Do not use it if you are unsure how the program works.",
         "プログラムがどのように動作するか確信がない場合は、それを使わないでください。"},
        {"I am not sure how the program works.",
         "私はプログラムがどのように動作するか確かではありません。"},
        {"Do not use it if you are unsure whether the program works.",
         "プログラムが動作するかどうか確信がない場合は、それを使わないでください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A condition on a thing named by it or one, in the past, is a case like one in the present
// (設定された場合), not a supposition (なら).
TEST(SystemDictionary, PastConditionOnAThingAsACase) {
    const PoliteCase cases[] = {
        {"This setting overwrites the level if one was set previously.",
         "以前に設定された場合、この設定はレベルを上書きします。"},
        {"This setting overwrites the level if it was set previously.",
         "それが以前に設定された場合、この設定はレベルを上書きします。"},
        {"The program uses the level if one is set.",
         "設定されている場合、プログラムはレベルを使用します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "not all" opening a condition denies the whole, not each one: the clause is said of all of
// them, then わけではない before the case.
TEST(SystemDictionary, NotAllInACondition) {
    const PoliteCase cases[] = {
        {"If not all files are found, the program stops.",
         "すべてのファイルが見つかったわけではない場合、プログラムは停止します。"},
        {"Not all files are found.", "すべてのファイルが見つかるわけではありません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// So is a noun phrase after "not" or "not just" in brackets: what it is not limited to
// (識別子だけでなく) or not (識別子ではなく).
TEST(SystemDictionary, NotJustANounInBrackets) {
    const PoliteCase cases[] = {
        {"It deletes resources by key (not just identifier).",
         "キーでリソースを削除します（識別子だけでなく）。"},
        {"It deletes resources by key (not identifier).",
         "キーでリソースを削除します（識別子ではなく）。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "X and nothing else": that thing alone (名前だけ), one だけ with the verb's own only; the
// nothing never left as 何も beside it.
TEST(SystemDictionary, AndNothingElseIsThatAlone) {
    const PoliteCase cases[] = {
        {"It displays the names and nothing else.", "名前だけを表示します。"},
        {"Specifying the option will tell the program to only display symbol names and "
         "nothing else.",
         "オプションを指定すると、プログラムはシンボル名だけを表示します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An include file is a kind of file (インクルードファイル), its "include" no verb.
TEST(SystemDictionary, IncludeFileAsAKindOfFile) {
    const PoliteCase cases[] = {
        {"The generic GNU include files are installed.",
         "汎用のGNUインクルードファイルはインストールされています。"},
        {"Copy the include file to the directory.",
         "インクルードファイルをディレクトリにコピーしてください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "the year 2038" names the year by its number (2038年), not 年 then the number; a
// version keeps its number after it.
TEST(SystemDictionary, TheYearByItsNumber) {
    const PoliteCase cases[] = {
        {"Some platforms do not support timeouts beyond the year 2038.",
         "一部のプラットフォームは2038年を越えてタイムアウトをサポートしていません。"},
        {"In the year 1995, it was released.", "1995年では、リリースされました。"},
        {"Use version 2 of the library.", "ライブラリのバージョン2を使用してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "the range of 0 to 255": the numbers a range spans said before it (0から255の範囲), a
// negative bound too; not 0の範囲 and the second number left to the verb.
TEST(SystemDictionary, TheNumbersARangeSpans) {
    const PoliteCase cases[] = {
        {"The value has to be in the range of 0 to 255.",
         "値は、0から255の範囲になければなりません。"},
        {"The value must be in the range 0 to 255.", "値は0から255の範囲になければなりません。"},
        {"The value must be in the range of -1 to 1.",
         "値は、-1から1の範囲になければなりません。"},
        {"Values from 1 to 10 are accepted.", "1から10までの値は受け付けられます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "a directory of its own": the owner's alone, said before the noun (独自のディレクトリ);
// no verb of owning left after the clause.
TEST(SystemDictionary, OfItsOwnBeforeTheNoun) {
    const PoliteCase cases[] = {
        {"Each tool has a directory of its own.", "各ツールには、独自のディレクトリがあります。"},
        {"Each user gets a copy of their own.", "各ユーザーは独自のコピーを入手します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// past before an article is the preposition (終わりを越えて), not the noun 過去; extending past
// or beyond a bound is exceeding it (終わりを超える); the noun and the adjective keep 過去.
TEST(SystemDictionary, PastAsAPreposition) {
    const PoliteCase cases[] = {
        {"Do not read past the end of the buffer.", "バッファの終わりを越えて読まないでください。"},
        {"The data is written past the end of the array.",
         "データは配列の終わりを越えて書き込まれます。"},
        {"If the value extends past the end of the file, the program stops.",
         "値がファイルの終わりを超える場合、プログラムは停止します。"},
        {"The range extends beyond the end of the device.", "範囲はデバイスの終わりを超えます。"},
        {"In the past, this was slow.", "過去では、これは遅かったです。"},
        {"It was released in the past year.", "それは過去の年にリリースされました。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// so many times a thing or an act is compared with another, after a be or a verb: the
// number of times after what it is measured against (gzipより3倍速い, gzipの2倍速く), not
// 3時間 or as said as として.
TEST(SystemDictionary, TimesOverInAComparison) {
    const PoliteCase cases[] = {
        {"It is three times faster than gzip.", "それはgzipより3倍速いです。"},
        {"It is twice as fast as gzip.", "それはgzipの2倍速いです。"},
        {"It runs twice as fast as gzip.", "gzipの2倍速く実行します。"},
        {"It compresses three times faster than gzip.", "gzipより3倍速く圧縮します。"},
        {"It compresses the file three times faster than gzip.",
         "ファイルをgzipより3倍速く圧縮します。"},
        {"It runs faster than gzip.", "gzipより速く実行します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// for this or that reason is the ground just given (このため, そのため); for any reason is
// whatever the ground (何らかの理由で), never a purpose of a reason (理由のために).
TEST(SystemDictionary, ForAReasonAsTheGround) {
    const PoliteCase cases[] = {
        {"For this reason, the file is removed.", "このため、ファイルは削除されます。"},
        {"For that reason, the file is removed.", "そのため、ファイルは削除されます。"},
        {"If for any reason you need that, you have to force that behavior.",
         "それが何らかの理由で必要な場合は、その動作を強制しなければなりません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// a piece of text placed after or before another is the noun's (最後のスラッシュの後の部分);
// an act done after something keeps its time (インストールの後に).
TEST(SystemDictionary, TextPlacedAfterOrBeforeAnother) {
    const PoliteCase cases[] = {
        {"The base name is the part after the last slash.",
         "ベース名は最後のスラッシュの後の部分です。"},
        {"Remove the part after the last slash.", "最後のスラッシュの後の部分を削除してください。"},
        {"The name is shown in parentheses after the process name.",
         "名前はプロセス名の後の括弧で表示されます。"},
        {"Run the command after the installation.", "インストールの後にコマンドを実行してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// during an act is while it goes on, said of the act (インストール中に, コンパイル中の);
// during a stretch that is no act keeps の間に.
TEST(SystemDictionary, DuringAnActAsWhileItGoesOn) {
    const PoliteCase cases[] = {
        {"The file is set during installation.", "ファイルはインストール中に設定されます。"},
        {"Do not remove it during the upgrade.", "アップグレード中にそれを削除しないでください。"},
        {"Errors during compilation are shown.", "コンパイル中のエラーは表示されます。"},
        {"It failed during this stage.", "この段階の間に失敗しました。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// without a leave, a check or a notice is how the act goes (許可なしに, 警告なしに); without a
// thing not given keeps なしで (引数なしで).
TEST(SystemDictionary, WithoutALeaveOrANotice) {
    const PoliteCase cases[] = {
        {"It may not be called OpenSSL without prior written permission.",
         "それは事前の書面による許可なしにOpenSSLと呼んではなりません。"},
        {"The files are overwritten without warning.", "ファイルは警告なしに上書きされます。"},
        {"It is called without arguments.", "それは引数なしで呼び出されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// the flags, rules or dependencies for a thing are that thing's (ライブラリのコンパイラフラグ,
// 各バージョンの順依存関係), not made for its sake.
TEST(SystemDictionary, FlagsAndDependenciesForAThing) {
    const PoliteCase cases[] = {
        {"Set the compiler flags for the library.", "ライブラリのコンパイラフラグを設定してください。"},
        {"Remove the flags for this target.", "このターゲットのフラグを削除してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// a subject that is a piece of text placed after or before a mark keeps its phrase (最後の
// スラッシュの後の部分は), not a clause of time.
TEST(SystemDictionary, SubjectPlacedAfterAMark) {
    const PoliteCase cases[] = {
        {"The part after the last slash is the base name.",
         "最後のスラッシュの後の部分はベース名です。"},
        {"The text before the first colon is ignored.", "最初のコロンの前のテキストは無視されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// words of service managers: a transient unit lasts only while it runs (一時的な), a start-up is
// the start of a thing (起動, not the founding of a business), reassigning is assigning again.
TEST(SystemDictionary, WordsOfServiceManagers) {
    const PoliteCase cases[] = {
        {"The command runs in a transient unit.", "コマンドは一時的なユニットで実行されます。"},
        {"Wait until the start-up is complete.", "起動が完了するまで、待ってください。"},
        {"Reassign the device to another seat.", "デバイスを別のシートに再割り当てしてください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// words of manual pages and kernel notes that were left in English: hyphenated qualities
// (長さゼロの, 低電力の, 長時間実行される), abbreviations written in capitals (UID, OOM) and
// a gerund said as its noun (リンク解除の途中); a seat of a login manager is a シート.
TEST(SystemDictionary, WordsOfManualPagesLeftInEnglish) {
    const PoliteCase cases[] = {
        {"A zero-length name indicates the current directory.",
         "長さゼロの名前は現在のディレクトリを示します。"},
        {"The device is put into a low-power state.", "デバイスは低電力の状態に置かれます。"},
        {"Users can run long-running services.",
         "ユーザーは長時間実行されるサービスを実行できます。"},
        {"The uid of the process is shown.", "プロセスのUIDは表示されます。"},
        {"The oom killer chooses a task.", "OOMキラーは作業を選びます。"},
        {"The file is still in the process of unlinking.",
         "ファイルはリンク解除の途中でまだあります。"},
        {"The option also checks text-type files.",
         "オプションはテキスト形式のファイルも確認します。"},
        {"Create a new seat.", "新しいシートを作成してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// a sentence of devices and hardware speaks of computing: a call there is a program's
// (呼び出し); in a letter it stays a telephone's (電話).
TEST(SystemDictionary, CallBesideDevicesAndHardware) {
    const PoliteCase cases[] = {
        {"After this call, the device is reset.", "この呼び出しの後に、デバイスはリセットされます。"},
        {"After this call, we will send the documents.", "この電話の後に、文書を送ります。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// a child in a sentence of software is a node's or a program's (子); one of a process is its
// child process (子プロセス); in general text children stay 子供.
TEST(SystemDictionary, ChildrenOfSoftwareAndOfPeople) {
    const PoliteCase cases[] = {
        {"Children created by fork(2) do not inherit the policy.",
         "fork(2)によって作成される子はポリシーを継承しません。"},
        {"A child of the program is started.", "プログラムの子が開始されます。"},
        {"The children of the process are killed.", "プロセスの子プロセスは強制終了されます。"},
        {"Our children go to school.", "私たちの子供は学校に行きます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// a sentence of downloads, terminals or caches speaks of computing: its words take their
// computing senses (要求, 保持する, 報告), while a letter keeps a person's request (依頼).
TEST(SystemDictionary, WordsOfComputingChooseTheirSense) {
    const PoliteCase cases[] = {
        {"Too many read requests are in progress during a download.",
         "多すぎる読み込みの要求はダウンロード中に進行中です。"},
        {"The cache is kept after the service stops.",
         "キャッシュは、サービスが停止した後で保持されます。"},
        {"The server sends a report to the terminal.", "サーバーは端末に報告を送ります。"},
        {"We have received your request.", "依頼を受け取りました。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// a tree rooted at a node has that node for its root (プロセスを根とするプロセスツリー), said
// before the noun it describes; the participle is not left in English.
TEST(SystemDictionary, TreesRootedAtANode) {
    const PoliteCase cases[] = {
        {"All process trees rooted at processes owned by that user are shown.",
         "そのユーザーが所有しているプロセスを根とするすべてのプロセスツリーは表示されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// an abbreviation in capitals with a plural s is said without it (PID, FIFO, URL); a word the
// dictionaries know, or one in lower case, is not touched.
TEST(SystemDictionary, PluralAbbreviationsLoseTheirS) {
    const PoliteCase cases[] = {
        {"The PIDs of the processes are shown.", "プロセスのPIDは表示されます。"},
        {"All FIFOs are skipped.", "すべてのFIFOはスキップされます。"},
        {"Some LSMs are loaded.", "いくつかのLSMは読み込まれます。"},
        {"The IDs are checked.", "IDは確認されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// signalling a process sends it a signal (プロセスにシグナルを送る), not a notice; in the
// passive the process is the subject and the particle of the object goes (シグナルを送られた).
TEST(SystemDictionary, SignallingAProcess) {
    const PoliteCase cases[] = {
        {"The command signals all processes in the group.",
         "コマンドはグループのすべてのプロセスにシグナルを送ります。"},
        {"The processes were signaled.", "プロセスはシグナルを送られました。"},
        {"The count is the number of processes that were successfully signaled.",
         "数は、正常にシグナルを送られたプロセスの数です。"},
        {"The service signals that a write has completed.",
         "サービスは書き込みが完了したことを通知します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// what a manual sends its reader to see is referred to (参照する): a passage above or below
// (上記を参照, 以下を参照) or a section named in capitals (ENVIRONMENTを参照).
TEST(SystemDictionary, SeeAPassageOrASection) {
    const PoliteCase cases[] = {
        {"The characters are displayed in octal (see above).",
         "文字は8進数で表示されます（上記を参照してください）。"},
        {"See below for details.", "詳細については以下を参照してください。"},
        {"It sets various environment variables (see ENVIRONMENT).",
         "さまざまな環境変数を設定します（ENVIRONMENTを参照してください）。"},
        {"I see A and B.", "私はAとBを見ます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// a vector of a program is a ベクトル (補助ベクトル), and clearing an attribute or a flag
// unsets it (解除する); a screen is still cleared (クリアする).
TEST(SystemDictionary, VectorsAndClearedAttributes) {
    const PoliteCase cases[] = {
        {"The value is taken from the auxiliary vector.", "値は補助ベクトルから取られます。"},
        {"Only the superuser can set or clear this attribute.",
         "スーパーユーザーだけがこの属性を設定または解除できます。"},
        {"Clear the screen.", "画面をクリアしてください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// starting a unit, an agent or a process brings it up (起動する), in the passive too; a
// command or a meeting is still begun (開始する).
TEST(SystemDictionary, StartingUnitsAndProcesses) {
    const PoliteCase cases[] = {
        {"Start the unit.", "ユニットを起動してください。"},
        {"The unit is started immediately.", "ユニットはすぐに起動されます。"},
        {"The agent starts a process.", "エージェントはプロセスを起動します。"},
        {"The command is started.", "コマンドは開始されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// a name of code as object takes the verb's sense for a program (pipeline_startを呼び出す,
// pivot_root(2)を呼び出す); a person called is still phoned (電話する).
TEST(SystemDictionary, CallingANameOfCode) {
    const PoliteCase cases[] = {
        {"Document that standard FDs must be open before calling pipeline_start.",
         "pipeline_startを呼び出す前に、標準のFDが開いていなければならないことを文書化して"
         "ください。"},
        {"The tool simply calls pivot_root(2).", "ツールはpivot_root(2)を単に呼び出します。"},
        {"Call me tomorrow.", "明日私に電話してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// an adjective whose dictionary translation is a noun is said with の or as a quality of its
// own (平均の値, 休止中の状態, 指数関数的な時間), never with な.
TEST(SystemDictionary, AdjectivesSaidAsNounsTakeNo) {
    const PoliteCase cases[] = {
        {"The report shows the average values.", "報告書は平均の値を表示します。"},
        {"Some expressions require exponential time.", "一部の式は指数関数的な時間が必要です。"},
        {"The interface is in a dormant state.", "インターフェースは休止中の状態です。"},
        {"The reverse operation is not supported.", "逆の操作はサポートされていません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// a layer of software is a 層 (ポリシー層), and a scope unit of a service manager keeps its
// term (スコープユニット), not a range.
TEST(SystemDictionary, LayersAndScopeUnits) {
    const PoliteCase cases[] = {
        {"The code is intended as a policy layer.", "コードはポリシー層として意図されています。"},
        {"The command is run as a transient scope unit.",
         "コマンドは一時的なスコープユニットとして実行されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// hyphenated terms of manuals the lookup cannot split are said in Japanese (早送りできる,
// ビルド依存関係, クロスデバッガー), and a plural of a term kept in Latin letters loses its s
// (tty).
TEST(SystemDictionary, HyphenatedTermsAndLatinPlurals) {
    const PoliteCase cases[] = {
        {"The updates are accepted only if they can be fast-forwarded.",
         "更新は、早送りできる場合にのみ受け付けられます。"},
        {"It checks that the build-dependencies are satisfied.",
         "それはビルド依存関係が満たされていることを確認します。"},
        {"GDB can be used as a cross-debugger.", "GDBはクロスデバッガーとして使えます。"},
        {"The ttys are set in a portable manner.", "ttyは移植性のある方法で設定されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// a law of a field is one word (知的財産法, 著作権法), and what it governs conforms to it
// (準拠する) as with any law.
TEST(SystemDictionary, LawsOfAField) {
    const PoliteCase cases[] = {
        {"This Agreement shall be governed by the intellectual property law of Japan.",
         "この契約は日本の知的財産法に準拠するものとします。"},
        {"The work is protected by copyright law.", "作品は著作権法で守られています。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// the root of a tree, or an old or a new root, is the top of a hierarchy (ルート); the user
// root stays as written (rootとして, rootユーザー).
TEST(SystemDictionary, RootOfATreeAndTheUserRoot) {
    const PoliteCase cases[] = {
        {"The root of the working tree is used.", "作業ツリーのルートは使われます。"},
        {"The command must be available under the old root and under the new root.",
         "コマンドは、古いルートと新しいルートの下に利用できなければなりません。"},
        {"Run the command as root.", "rootとしてコマンドを実行してください。"},
        {"The root user owns the file.", "rootユーザーはファイルを所有します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// a participle after its noun whose by-phrase names the doer is said actively (fallocateが返す
// 終了ステータス); a means keeps で, what was made keeps its maker's によって.
TEST(SystemDictionary, ParticipleOfADoerSaidActively) {
    const PoliteCase cases[] = {
        {"The exit status returned by fallocate is 0.", "fallocateが返す終了ステータスは0です。"},
        {"Read the documentation provided by the maintainers.",
         "メンテナーが提供する説明書を読んでください。"},
        {"Only files that are accessed by a process are shown.",
         "プロセスがアクセスするファイルだけが表示されます。"},
        {"The list is sorted by name.", "一覧は名前で並べ替えられます。"},
        {"The files created by tmux are removed.",
         "tmuxによって作成されるファイルは削除されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// what must or should not be done to a thing is said actively like what must be done
// (削除するべきではありません, 削除してはなりません).
TEST(SystemDictionary, DeniedDutiesOfThingsSaidActively) {
    const PoliteCase cases[] = {
        {"Those files should not be removed.", "それらのファイルは削除するべきではありません。"},
        {"Existing libraries must not be dropped before the upgrade.",
         "既存のライブラリはアップグレードの前に削除してはなりません。"},
        {"This function should never be used on a running system.",
         "この機能は実行中のシステムでは決して使うべきではありません。"},
        {"Users must never edit this file.", "ユーザーはこのファイルを決して編集してはなりません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// a plural that is also a verb in -s, after a determined noun or name and before a base form
// with its object, is the subject's head (GPLライセンスは…); the base form is the verb.
TEST(SystemDictionary, PluralBeforeABaseFormAndItsObject) {
    const PoliteCase cases[] = {
        {"The GPL licenses make it possible to combine it.",
         "GPLライセンスはそれを組み合わせることができるようにします。"},
        {"The system calls use the kernel.", "システムコールはカーネルを使用します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// the particle of a phrasal verb after a noun object that ends the clause, or right after a
// passive's participle, is the verb's own (保持する, 有効にする), never a place.
TEST(SystemDictionary, ParticleOfAPhrasalVerbAfterItsObject) {
    const PoliteCase cases[] = {
        {"Keep the service around until it is stopped.",
         "それが停止されるまで、サービスを保持してください。"},
        {"The manager is kept around after logouts.",
         "マネージャーはログアウトの後に保持されます。"},
        {"Specifying a dash turns the option on.",
         "ダッシュを指定すると、オプションを有効にします。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// a do or a modal whose verb is left unsaid at the end of its clause does what the clause
// before said (そうしません, そうすることができません), never a stray する.
TEST(SystemDictionary, VerbLeftUnsaidAfterDoOrAModal) {
    const PoliteCase cases[] = {
        {"Some licenses allow it; the others don't.",
         "一部のライセンスはそれを許可します。他のものはそうしません。"},
        {"Most programs support it, but some don't.",
         "ほとんどのプログラムはそれをサポートしていますが、一部はそうしません。"},
        {"Some programs can do this, but others cannot.",
         "一部のプログラムはこれを行うことができますが、他のものはそうすることができません。"},
        {"It works faster than other programs do.", "他のプログラムより速く動作します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// a question of whether is the object of the verb that takes it, with を like any other
// (かどうかを確認する), in a clause, a participle or an instruction; what one is told too takes
// も, and what one is unsure of stands bare (かどうか確信がない).
TEST(SystemDictionary, QuestionOfWhetherAsAnObject) {
    const PoliteCase cases[] = {
        {"Test if the commit has the property.",
         "コミットにプロパティがあるかどうかをテストしてください。"},
        {"The program asks you whether the selected commit is good.",
         "プログラムは選択したコミットが良いかどうかを尋ねます。"},
        {"The hook takes a flag specifying whether the merge was a squash merge.",
         "フックは、マージがスカッシュマージだったかどうかを指定するフラグを取ります。"},
        {"You are also told whether the file is missing.",
         "ファイルが欠けているかどうかも知らされます。"},
        {"If you are unsure whether the file is covered by this license, contact us.",
         "ファイルがこのライセンスの対象であるかどうか確信がない場合は、私たちに連絡してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// a question of which is the object of the verb that decides or controls it (どの…かを決めます);
// what is checked or found out stands bare (どの…か確認してください).
TEST(SystemDictionary, QuestionOfWhichAsAnObject) {
    const PoliteCase cases[] = {
        {"The option controls which versions are selected.",
         "オプションはどのバージョンが選択されているかを制御します。"},
        {"The tool decides which files need to be updated.",
         "ツールはどのファイルを更新する必要があるかを決めます。"},
        {"Check which files are missing.", "どのファイルが欠けているか確認してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// a thing that needs something done to it inside a condition or a question is the object of
// the act (ファイルを更新する必要がある場合); a person needing it, or an act whose doer is
// named, keeps the passive.
TEST(SystemDictionary, ThingNeedingDoneInsideAClause) {
    const PoliteCase cases[] = {
        {"If the file needs to be updated, run make.",
         "ファイルを更新する必要がある場合は、makeを実行してください。"},
        {"Check whether the keys need to be changed.",
         "キーを変更する必要があるかどうかを確認してください。"},
        {"If the user needs to be added, run adduser.",
         "ユーザーが追加される必要があるなら、adduserを実行してください。"},
        {"If the file needs to be updated by the administrator, run make.",
         "ファイルが管理者によって更新される必要がある場合は、makeを実行してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// what a named subject does alongside its act, written after the clause, is said after the
// topic (ツールは、…保持しながら、…); with no subject said, or with a time of another
// subject, the clause stays first.
TEST(SystemDictionary, ActAlongsideAfterTheTopic) {
    const PoliteCase cases[] = {
        {"The tool copies the files while keeping their modes.",
         "ツールは、モードを保持しながら、ファイルをコピーします。"},
        {"It copies the files while keeping their modes.",
         "モードを保持しながら、ファイルをコピーします。"},
        {"The tool copies the files while the user waits.",
         "ユーザーが待つ間、ツールはファイルをコピーします。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// a phrase that opens a sentence whose subject brings an act about is said first, not lost
// (これのため、チェックにより、…); one of place is where it holds (Linuxでは、).
TEST(SystemDictionary, OpeningPhraseBeforeWhatBringsAnActAbout) {
    const PoliteCase cases[] = {
        {"Because of this, the checks cause files to be rejected.",
         "これのため、チェックにより、ファイルが拒否されます。"},
        {"On Linux, the checks cause files to be rejected.",
         "Linuxでは、チェックにより、ファイルが拒否されます。"},
        {"On Linux, this makes the program print the list.",
         "Linuxでは、これはプログラムが一覧を表示するようにします。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// a time or a condition that closes a reason written after the main clause is the reason's
// own, said first within it (…呼び出されたとき、…ならないため、…), not after the main verb.
TEST(SystemDictionary, TimeClosingAReason) {
    const PoliteCase cases[] = {
        {"This is not suitable, because the process does not become a controller when it is "
         "invoked.",
         "呼び出されたとき、プロセスがコントローラーにならないため、これは適していません。"},
        {"The file is removed because the process stops if the file is empty.",
         "ファイルが空の場合は、プロセスが停止するため、ファイルが削除されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "not necessarily" denies only that the predicate must hold: the predicate, or each of a list
// of them, is affirmed before とは限りません, not denied one by one; a quality alone keeps its
// denial (必ずしも一意ではありません).
TEST(SystemDictionary, NotNecessarilyOverThePredicate) {
    const PoliteCase cases[] = {
        {"The package is not necessarily installed.",
         "パッケージは必ずしもインストールされているとは限りません。"},
        {"The IDs are not necessarily unique.", "IDは必ずしも一意ではありません。"},
        {"The output is not necessarily sorted or complete.",
         "出力は必ずしも並べ替えられ、または完了しているとは限りません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// in the subject of a relative clause whose object is the noun, a verb in the past right
// before the sentence's verb is the relative clause's own (ユーザーが作成したファイル), not a
// participle describing that subject (作成されたユーザー).
TEST(SystemDictionary, PastVerbOfARelativeBeforeTheSentencesVerb) {
    const PoliteCase cases[] = {
        {"The file that the user wrote is removed.", "ユーザーが書いたファイルは削除されます。"},
        {"The files that the program created are removed.",
         "プログラムが作成したファイルは削除されます。"},
        {"The file that the user created was removed.",
         "ユーザーが作成したファイルは削除されました。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Examples after "such as" or the preposition "like" are some of many: two are joined by や,
// more are listed by commas alone before the など or のような closing them. A list that gives
// no examples, and what the verb "like" takes, keep と and および.
TEST(SystemDictionary, ExamplesJoinedAsSomeOfMany) {
    const PoliteCase cases[] = {
        {"It uses features such as compression and authentication.",
         "圧縮や認証などの機能を使用します。"},
        {"Run tools like gdb and valgrind.", "gdbやvalgrindのようなツールを実行してください。"},
        {"The package has subdirectories such as gdb, bfd, and readline.",
         "パッケージには、gdb、bfd、readlineなどのサブディレクトリがあります。"},
        {"The package has the gdb, bfd, and readline subdirectories.",
         "パッケージには、gdb、bfd、およびreadlineサブディレクトリがあります。"},
        {"Users like compression and authentication.", "ユーザーは圧縮と認証が好きです。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "to" before a verb in -ing is a preposition and the act its object (…することに, …ことと),
// never an infinitive of purpose (…するために); the base form after "to" stays the infinitive,
// and a word in -ing that describes the noun after it stays an adjective.
TEST(SystemDictionary, GerundAfterTo) {
    const PoliteCase cases[] = {
        {"This is equivalent to disabling the option.",
         "これはオプションを無効にすることと同等です。"},
        {"He objects to removing the file.", "彼はファイルを削除することに反対します。"},
        {"The tool is limited to reading files.",
         "ツールはファイルを読み込むことに制限されています。"},
        {"The option is limited to searching for files.",
         "オプションはファイルを検索することに制限されています。"},
        {"Maintainers should switch to using autoload.",
         "メンテナーはautoloadを使用することに切り替えるべきです。"},
        {"Remove the file to free the space.",
         "スペースを解放するには、ファイルを削除してください。"},
        {"Send the signal to running processes.", "シグナルを実行中のプロセスに送ってください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What the act takes in, set off by a comma ("..., including X"), is said first with its
// comma (Xを含めて、…); in brackets after a noun it describes that noun (（Xを含む）).
TEST(SystemDictionary, WhatIsIncludedSetOff) {
    const PoliteCase cases[] = {
        {"The license applies to all files in the project, including the documentation.",
         "ライセンスは、文書を含めて、プロジェクトのすべてのファイルに適用されます。"},
        {"It prints the package names, including virtual package names.",
         "仮想パッケージ名を含めて、パッケージ名を出力します。"},
        {"Copy all files, including hidden files, to the disk.",
         "隠しファイルを含めて、すべてのファイルをディスクにコピーしてください。"},
        {"It publishes new versions (including revisions) of the manual.",
         "マニュアルの新しいバージョン（リビジョンを含む）を公開します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Things named as examples after "like" or "such as" are joined by や whether the text says
// "and" or "or", and a longer list of them by commas alone, since のような and など leave it
// open already; "like" as a verb and a list that gives no examples keep と.
TEST(SystemDictionary, ExamplesJoinedByYa) {
    const PoliteCase cases[] = {
        {"It can detect errors in tools like Make and Ninja.",
         "MakeやNinjaのようなツールのエラーを検出できます。"},
        {"It supports several features, such as compression and encryption.",
         "圧縮や暗号化などのいくつかの機能をサポートしています。"},
        {"It uses directory services such as NIS, NIS+ or LDAP.",
         "NIS、NIS+、LDAPなどのディレクトリサービスを使います。"},
        {"I like cats and dogs.", "私は猫と犬が好きです。"},
        {"Copy the names of the files and directories.",
         "ファイルとディレクトリの名前をコピーしてください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A list of acts said as nouns closing with "or otherwise" and a last act keeps the list whole:
// the last is one more item, any other way (コピー、インストール、またはその他の方法で使用する).
TEST(SystemDictionary, ListOfActsClosedByOtherwise) {
    const PoliteCase cases[] = {
        {"You do not need to recompile, relink, or otherwise modify the program.",
         "プログラムを再コンパイル、再リンク、またはその他の方法で変更する必要はありません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Two acts joined by "or" inside a clause of their own, either of which may be done, are listed
// with たり and する (調べたり制御したりするために); the main clause's own pair keeps its か.
TEST(SystemDictionary, TwoActsEitherDoneInsideAClause) {
    const PoliteCase cases[] = {
        {"dmesg is used to examine or control the kernel ring buffer.",
         "dmesgはカーネルのリングバッファを調べたり制御したりするために使われます。"},
        {"This value is used whenever hwclock reads or sets the clock.",
         "hwclockが時計を読んだり設定したりするたびに、この値は使われます。"},
        {"The program reads or writes the file.", "プログラムはファイルを読むか、書き込みます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A present passive said to hold currently is the state the act left (現在追跡されている
// ファイル, 現在使われています); without currently the act itself stays (使われます).
TEST(SystemDictionary, PassiveThatHoldsCurrently) {
    const PoliteCase cases[] = {
        {"Stash only the changes that are currently staged.",
         "現在ステージされている変更だけを退避します。"},
        {"The file is currently used by another process.",
         "ファイルは別のプロセスによって現在使われています。"},
        {"The file is used by another process.", "ファイルは別のプロセスによって使われます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A thing found in a place is there now (テンプレートにあるヘルプメッセージ), while a fault
// found is one come upon (ファイルシステムで見つかった各問題).
TEST(SystemDictionary, ThingsAndFaultsFoundInAPlace) {
    const PoliteCase cases[] = {
        {"The hook removes the help message found in the template.",
         "フックはテンプレートにあるヘルプメッセージを削除します。"},
        {"This release fixes a couple of problems found in Nettle-3.7.",
         "このリリースでは、Nettle-3.7で見つかったいくつかの問題を修正しています。"},
        {"The program will ask the user to fix each problem found in the file system.",
         "プログラムは、ファイルシステムで見つかった各問題を修正するようにユーザーに求めます。"},
        {"The upstream ChangeLog can be found in the bash-doc package.",
         "上流のChangeLogはbash-docパッケージにあります。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// two participles joined by and/or before a noun, with no determiner after the verb or
// preposition, open the noun phrase they both describe (削除されたファイルまたは名前を変更した
// ファイル), no second verb.
TEST(SystemDictionary, ParticiplesJoinedBeforeTheirNoun) {
    const PoliteCase cases[] = {
        {"It handles deleted or renamed files.",
         "削除されたファイルまたは名前を変更したファイルを処理します。"},
        {"The tool ignores deleted and renamed files.",
         "ツールは削除されたファイルと名前を変更したファイルを無視します。"},
        {"It has no information about added or modified devices.",
         "それには、追加されたデバイスまたは変更されたデバイスについての情報がありません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// what follows the last of listed passives says how they all are done, said before the list
// (制限なしにコピー、変更、および配布する); so for two joined by "and" (このように圧縮し、展開
// する). A place or an end stays the last one's own (他のものに提供する).
TEST(SystemDictionary, WayOfListedPassivesSharedByAll) {
    const PoliteCase cases[] = {
        {"The files may be copied, modified and distributed without restriction.",
         "ファイルは、制限なしにコピー、変更、および配布することができます。"},
        {"It can be freely used, modified and distributed under the terms of the license.",
         "それは、ライセンスの条項の下で自由に使用、変更、および配布できます。"},
        {"Multiple files may be compressed and decompressed like this.",
         "複数のファイルはこのように圧縮し、展開することができます。"},
        {"The document may be copied and furnished to others.",
         "文書はコピーし、他の人に提供することができます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "both" standing for the two things is their noun (両方に), not the determiner (両方の); before
// two phrases of the verb joined by "and" each is said with も, and before one phrase that names
// two things, の両方 closes them (LinuxとWindowsの両方で).
TEST(SystemDictionary, BothAloneAndBeforeTwoPhrases) {
    const PoliteCase cases[] = {
        {"It sends the file to both.", "両方にファイルを送ります。"},
        {"It installs both.", "両方をインストールします。"},
        {"Options can be specified both on the command line and in the configuration files.",
         "オプションは、コマンドラインでも、設定ファイルでも指定できます。"},
        {"It works both on Linux and on Windows.", "LinuxとWindowsの両方で動作します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// may or may not before a verb says both cases happen (変わる場合と変わらない場合がある); done
// before now, both are states (変更している場合と変更していない場合).
TEST(SystemDictionary, MayOrMayNotSaysBothCases) {
    const PoliteCase cases[] = {
        {"The root directory may or may not change.",
         "ルートディレクトリは変わる場合と変わらない場合があります。"},
        {"The file may or may not be removed.",
         "ファイルは削除される場合と削除されない場合があります。"},
        {"Because pivot_root may or may not have changed the root directory, check it.",
         "pivot_rootがルートディレクトリを変更している場合と変更していない場合があるため、確認"
         "してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "Only" before a verb opening a sentence with no verb of its own after it gives an
// instruction, the only said of its object (名前だけを出力してください); with a verb after, it
// names the subject (メンバーだけが…). An adverb in -ly may come between always and its verb.
TEST(SystemDictionary, InstructionsOpenedByOnlyOrAlways) {
    const PoliteCase cases[] = {
        {"Only print the names of the files.", "ファイルの名前だけを出力してください。"},
        {"Only display processes owned by the user.",
         "ユーザーが所有しているプロセスだけを表示してください。"},
        {"Only group members will be allowed to use it.",
         "グループのメンバーだけがそれを使うことが許可されます。"},
        {"Always explicitly define expected columns.",
         "常に期待される列を明示的に定義してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "make X part of Y": X is made a part of Y (XをYの一部にする), not made to part; "make a part
// of Y" still makes the part.
TEST(SystemDictionary, MadePartOfAThing) {
    const PoliteCase cases[] = {
        {"Make the new unit part of the specified slice.",
         "新しいユニットを指定されたスライスの一部にしてください。"},
        {"The option makes the file part of the archive.",
         "オプションはファイルをアーカイブの一部にします。"},
        {"Make it part of the build.", "ビルドの一部にしてください。"},
        {"Make a part of the file.", "ファイルの一部を作ってください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// a verb in -s after the subject's noun, before an act in -ing that ends the clause or takes
// a determined object, is the verb (強調表示をサポートしています); an -ing after a plural noun
// that a verb follows describes it.
TEST(SystemDictionary, VerbInSBeforeAnActInIng) {
    const PoliteCase cases[] = {
        {"The editor supports highlighting.", "エディターは強調表示をサポートしています。"},
        {"The system calls returning errors are logged.",
         "エラーを返すシステムコールは記録されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// what previous versions or releases would do is what they used to do (無視していました),
// no guess.
TEST(SystemDictionary, WouldOfPreviousVersions) {
    const PoliteCase cases[] = {
        {"Previous versions of tar would ignore the option.",
         "tarの以前のバージョンはオプションを無視していました。"},
        {"Earlier releases would ignore the option.",
         "以前のリリースはオプションを無視していました。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "has to be done" is what the thing needs done to it as "needs to be done" is: said actively,
// the thing the topic (スクリプトは生成する必要があります) or, inside another clause, the
// object (ファイルをコピーする必要がある場合).
TEST(SystemDictionary, ThingThatHasToBeDone) {
    const PoliteCase cases[] = {
        {"The script has to be generated first.", "スクリプトは最初に生成する必要があります。"},
        {"If the file has to be copied, stop.",
         "ファイルをコピーする必要がある場合は、停止してください。"},
        {"The tool decides which files have to be updated.",
         "ツールはどのファイルを更新する必要があるかを決めます。"},
        {"The file has to be in the directory.", "ファイルはディレクトリになければなりません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// after a verb of deciding or knowing with no object, "when" asks the time (いつ…かを決定
// します), as how and where ask the way and the place; after other verbs it stays the time
// of the act (…とき).
TEST(SystemDictionary, WhenAskedAfterAVerbOfDeciding) {
    const PoliteCase cases[] = {
        {"The system determines when the user must change the password.",
         "システムはユーザーがパスワードをいつ変更しなければならないかを決定します。"},
        {"The option specifies when the file is removed.",
         "オプションはファイルがいつ削除されるかを指定します。"},
        {"The program stops when the file is removed.",
         "ファイルが削除されたとき、プログラムは停止します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// a reason after the comma of a noted clause is noted with it, said first (…ので、…ことに
// 注意してください), and a time or condition closing that reason first within it.
TEST(SystemDictionary, ReasonOfANotedClauseWithItsOwnTime) {
    const PoliteCase cases[] = {
        {"Note that this mode is not suitable for shells, as the process does not become a "
         "controller when it is invoked.",
         "それが呼び出されると、プロセスがコントローラーにならないので、このモードはシェルに適して"
         "いないことに注意してください。"},
        {"Note that the file is kept, because the program stops if the file is empty.",
         "ファイルが空の場合、プログラムが停止するため、ファイルは保持されることに注意してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "plus" after a comma adds one more thing to the noun before it (機能と、拡張), not to the
// object of that noun's phrase; a subject keeps its closing comma out of the verb.
TEST(SystemDictionary, PlusAfterAComma) {
    const PoliteCase cases[] = {
        {"Features designated by POSIX, plus extensions, are used.",
         "POSIXで指定される機能と、拡張は使われます。"},
        {"It contains the name of the file, plus any additional options.",
         "ファイルの名前と、追加のオプションが含まれています。"},
        {"XZ Utils provide a library plus command-line tools.",
         "XZ Utilsはライブラリとコマンドラインツールを提供します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An -ing word opening the sentence before bare nouns and be or a modal is the act, the
// nouns its object (ファイルの削除は, ホスト名を設定しても), one or two of them; before a
// passive the words name a thing done to (デバッグ情報は読み込まれます).
TEST(SystemDictionary, GerundSubjectBeforeBeOrModal) {
    const PoliteCase cases[] = {
        {"Removing files is dangerous.", "ファイルの削除は危険です。"},
        {"Setting hostname will not affect the system.",
         "ホスト名を設定しても、システムに影響しません。"},
        {"Setting hostname or domainname will not affect the rest of the system.",
         "ホスト名やドメイン名を設定しても、システムの残りに影響しません。"},
        {"Debugging information is read from the executable.",
         "デバッグ情報は実行ファイルから読み込まれます。"},
        {"Debugging information will be read.", "デバッグ情報は読み込まれます。"},
        {"Parsing errors are reported.", "解析エラーは報告されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// How a thing is expected to fare, affected or not, fine or enough, is said with はず
// (影響されないはずです, 十分なはずです); what a value should be stays a requirement.
TEST(SystemDictionary, HowAThingShouldFare) {
    const PoliteCase cases[] = {
        {"These docs should be quite OK as a quick reference.",
         "これらの説明書はクイックリファレンスとして十分なはずです。"},
        {"Normal code using the library should not be affected either.",
         "ライブラリを使用する通常のコードは影響されないはずです。"},
        {"The value should be a number.", "値は数であるべきです。"},
        {"Users should not be affected.", "ユーザーは影響されるべきではありません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// examples after "like" or "such as" joined by "and" are joined by や, or listed by commas alone
// (u+sやg-sのような, NIS、NIS+、LDAPなど); after the verb "like" the things stay joined by と.
TEST(SystemDictionary, ExamplesJoinedByAnd) {
    const PoliteCase cases[] = {
        {"The bits can be set with symbolic modes like u+s and g-s.",
         "ビットは、u+sやg-sのようなシンボリックモードで設定できます。"},
        {"It uses a directory service such as NIS, NIS+ and LDAP.",
         "NIS、NIS+、LDAPなどのディレクトリサービスを使います。"},
        {"Users like vim and emacs.", "ユーザーはvimとemacsが好きです。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// bare nouns listed after a compound whose first word is an adjective make that compound of
// their own where it is a word (標準入力、標準出力、および標準エラー); where it is none they stay
// as they are.
TEST(SystemDictionary, ListedNounsSharingTheFirstItemsAdjective) {
    const PoliteCase cases[] = {
        {"The service connects its standard input, output and error to the terminal.",
         "サービスは、端末に標準入力、標準出力、および標準エラーを接続します。"},
        {"The service connects its standard input and output to the terminal.",
         "サービスは端末に標準入力と標準出力を接続します。"},
        {"It reads standard input and the file.", "標準入力とファイルを読み込みます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// a noun with "common to" after it is what the things named share, said before it
// (両方のファイルに共通する行), not a quality with a phrase of its own.
TEST(SystemDictionary, CommonToAfterTheNoun) {
    const PoliteCase cases[] = {
        {"Column three contains lines common to both files.",
         "列3には、両方のファイルに共通する行が含まれています。"},
        {"The lines common to both files are printed.",
         "両方のファイルに共通する行は出力されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "one" after a column or a field numbers it as "two" does (列1, フィールド1), no pronoun.
TEST(SystemDictionary, OneNumberingAColumn) {
    const PoliteCase cases[] = {
        {"Column one contains lines.", "列1には行が含まれています。"},
        {"Print column one.", "列1を出力します。"},
        {"Field one is the name.", "フィールド1は名前です。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// an adjective joined by and/or to a compound noun opening with an adjective shares its noun:
// the phrase reads as a noun phrase, and where the first adjective with that noun is a word too
// each compound is said whole (絶対パスまたは相対パス).
TEST(SystemDictionary, AdjectiveJoinedToACompoundOfAnAdjective) {
    const PoliteCase cases[] = {
        {"It handles absolute or relative paths.", "絶対パスまたは相対パスを処理します。"},
        {"Use absolute or relative pathnames.", "絶対パス名または相対パス名を使用してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Two participles sharing one object under one denial: the second is denied too (それに
// 基づかない), not left affirmed.
TEST(SystemDictionary, DenialOfTwoParticiplesSharingAnObject) {
    const PoliteCase cases[] = {
        {"Software which is not derived from or based on this library is not covered.",
         "このライブラリから派生していない、またはそれに基づかないソフトウェアは対象とされていませ"
         "ん。"},
        {"Use a module that is not derived from or based on the program.",
         "プログラムから派生していない、またはそれに基づかないモジュールを使ってください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What a thing allows done, said with the -ing form, is what can then be done, as "allows you to
// V" (名前を変更できます), and what it does not allow what cannot be done; a person's or a
// licence's permission stays 許可する.
TEST(SystemDictionary, ActAThingAllowsByItsGerund) {
    const PoliteCase cases[] = {
        {"The tool allows adding new files.", "ツールで新しいファイルを追加できます。"},
        {"This option allows changing the name.", "このオプションで名前を変更できます。"},
        {"Restart the program to allow changing the name.",
         "名前を変更できるように、プログラムを再起動してください。"},
        {"We allow copying the file.", "私たちはファイルをコピーすることを許可します。"},
        {"The license allows copying the file.",
         "ライセンスはファイルをコピーすることを許可します。"},
        {"The tool does not allow adding new files.", "ツールで新しいファイルを追加できません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "This ensures that ...": what the thing just said brings about is guaranteed (これにより、…
// ことが保証されます); a second "but does not ensure" sets what is not guaranteed against it,
// each with は. What the reader is to ensure is checked (確認する).
TEST(SystemDictionary, WhatThisEnsuresIsGuaranteed) {
    const PoliteCase cases[] = {
        {"This guarantees that the file is copied.",
         "これにより、ファイルがコピーされることが保証されます。"},
        {"This ensures that the file is readable, but does not ensure that it is correct.",
         "これにより、ファイルが読み取り可能であることは保証されますが、それが正しいことは保証さ"
         "れません。"},
        {"Please make sure that the file is readable.",
         "ファイルが読み取り可能であることを確認してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "allows archives to be updated and saved": passives joined to the first share its object,
// and all of them are what can be done to it (アーカイブを更新し、…保存できます); one with
// its own denial stays what is permitted.
TEST(SystemDictionary, JoinedActsAThingAllowsDone) {
    const PoliteCase cases[] = {
        {"The option allows archives to be updated and saved in a new archive.",
         "オプションでアーカイブを更新し、新しいアーカイブに保存できます。"},
        {"The tool provides an option to allow archives to be updated and saved in a new "
         "archive.",
         "ツールは、アーカイブを更新し、新しいアーカイブに保存できるオプションを提供します。"},
        {"The option allows archives to be updated and not saved in a new archive.",
         "オプションは、アーカイブが更新され、新しいアーカイブに保存されていないことを許可しま"
         "す。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// The act a thing allows, named by its noun ("the creation of", "extraction", "checking"), is
// what can then be done (スワップ領域の作成ができます), a second predicate after it; a person's
// permission, and a thing that is no act, stay 許可する.
TEST(SystemDictionary, ActAThingAllowsByItsNoun) {
    const PoliteCase cases[] = {
        {"This allows the creation of a swap area.", "これにより、スワップ領域の作成ができます。"},
        {"The option allows extraction in an arbitrary directory.",
         "オプションで任意のディレクトリで抽出ができます。"},
        {"This allows better syntax checking and catches errors much earlier.",
         "これにより、より良い構文チェックができ、エラーをずっと早く捕捉します。"},
        {"We allow the use of the file.", "私たちはファイルの使用を許可します。"},
        {"This allows files.", "これはファイルを許可します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "allows to V" with no one named: what a thing allows is what can be done (ファイルを
// コピーできます), in a relative participle too; a person's permission stays 許可する.
TEST(SystemDictionary, ActAThingAllowsWithNoOneNamed) {
    const PoliteCase cases[] = {
        {"The option allows to copy the file.", "オプションでファイルをコピーできます。"},
        {"The tool is an extension allowing to view the tests in a tree view and run them.",
         "ツールは、ツリー表示のテストを表示し、実行できる拡張です。"},
        {"We allow to copy the file.", "私たちはファイルをコピーすることを許可します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What a person allows, by an -ing form, a noun of the act or a bare infinitive, is that
// person's permission (許可する), not what a thing makes possible.
TEST(SystemDictionary, ActAPersonAllows) {
    const PoliteCase cases[] = {
        {"The administrator allows adding new users.",
         "管理者は新規ユーザーを追加することを許可します。"},
        {"The administrator allows the creation of new users.",
         "管理者は新規ユーザーの作成を許可します。"},
        {"The administrator allows to add new users.",
         "管理者は新規ユーザーを追加することを許可します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What a thing defaults to doing is its act done by default (デフォルトでシェルを実行します),
// even beside a phrase of when; what it defaults to being is still its default value.
TEST(SystemDictionary, DefaultsToAnActIsDoneByDefault) {
    const PoliteCase cases[] = {
        {"The tool defaults to running a shell.", "ツールはデフォルトでシェルを実行します。"},
        {"With this option, the program defaults to reading the file.",
         "このオプションを指定すると、プログラムはデフォルトでファイルを読み込みます。"},
        {"The tool defaults to only set the variables HOME and SHELL.",
         "ツールはデフォルトで変数HOMEとSHELLだけを設定します。"},
        {"If the argument is omitted, it defaults to auto.",
         "引数が省略された場合、デフォルトはautoです。"},
        {"The port defaults to 22.", "ポートのデフォルトは22です。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A passive with its doer closing the clause after a comma describes the object just before
// it (システムによって収集された…情報), not how the clause holds; a means stays a means.
TEST(SystemDictionary, PassiveAfterTheObjectDescribesIt) {
    const PoliteCase cases[] = {
        {"The command displays information about the resources, collected by the system.",
         "コマンドは、システムによって収集されたリソースについての情報を表示します。"},
        {"The program writes a report, generated by the server.",
         "プログラムはサーバーによって生成された報告を書きます。"},
        {"The command runs the program and writes a report, generated by the server while the "
         "program was running.",
         "コマンドは、プログラムを実行し、プログラムが実行されていた間サーバーによって生成された"
         "報告を書きます。"},
        {"Multiple modes can be given, separated by commas.",
         "複数のモードはコンマで区切って指定できます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "as" and a participle with in or by right after a noun says which of the thing is meant,
// said before it (このライブラリがサポートするIDNA2008); "as described above" stays the way.
TEST(SystemDictionary, AsAndAParticipleAfterANounDescribesIt) {
    const PoliteCase cases[] = {
        {"The tool switches the application to IDNA2008 as supported by this library.",
         "ツールは、アプリケーションをこのライブラリがサポートするIDNA2008に切り替えます。"},
        {"The terms apply to the versions as included in the archive.",
         "条件はアーカイブに含まれるバージョンに適用されます。"},
        {"Use the options as described in the manual.",
         "マニュアルで説明されたオプションを使ってください。"},
        {"We suggest using the library as described above.",
         "ライブラリを上で説明したように使用することをお勧めします。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A second participle after be, its and and an adverb in -ly shares the passive and the
// tense (自動的に削除されます), never a past of its own (自動的に削除しました).
TEST(SystemDictionary, SecondParticipleAfterAnAdverbStaysPassive) {
    const PoliteCase cases[] = {
        {"The file is created and automatically removed by the tool.",
         "ファイルは作成され、ツールによって自動的に削除されます。"},
        {"The agent can be located and automatically used for authentication.",
         "エージェントは見つかり、認証に自動的に使えます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A subordinate clause whose subject carries a relative clause with a subject of its own, with
// "that", "which" or none, is still a clause of time or condition (…とき, …場合は), not a
// question of when.
TEST(SystemDictionary, SubordinateSubjectWithAnObjectRelative) {
    const PoliteCase cases[] = {
        {"namei prints a message when the maximum number of links this system can have has "
         "been exceeded.",
         "nameiは、このシステムが持つことができるリンクの最大数が超えられたときにメッセージを表示"
         "します。"},
        {"It fails when the file that you edit is removed.",
         "編集するファイルが削除されたとき、失敗します。"},
        {"If the number of links that the system can have has been exceeded, it fails.",
         "システムが持つことができるリンクの数が超えられた場合は、失敗します。"},
        {"It fails when the links which the system has are exceeded.",
         "システムが持つリンクが超えられたとき、失敗します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// After a verb that asks nothing, "what" and a clause with its own subject is the thing the
// clause holds of (必要なもの); after a verb of knowing or showing it stays the question.
TEST(SystemDictionary, WhatAsTheThingItsClauseHoldsOf) {
    const PoliteCase cases[] = {
        {"Implement what you need.", "必要なものを実装してください。"},
        {"Use what you need.", "必要なものを使用してください。"},
        {"The user likes what they see.", "ユーザーは見るものが好きです。"},
        {"Show what you have changed.", "何を変更したかを示します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A clause denied by the "no" of its subject keeps the denial when it joins the next clause
// (一覧表示されず、), a state's いる too (指定されておらず、).
TEST(SystemDictionary, SubjectsNoDeniesAJoinedClause) {
    const PoliteCase cases[] = {
        {"No commands were listed and one process matched.",
         "コマンドは一覧表示されず、1つのプロセスは一致しました。"},
        {"If no commands were listed and one process matched, it returns zero.",
         "コマンドが一覧表示されず、1つのプロセスが一致した場合は、0を返します。"},
        {"No file exists and one process matched.",
         "ファイルは存在せず、1つのプロセスは一致しました。"},
        {"No file is given and the input is read.",
         "ファイルは指定されておらず、入力は読み込まれます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A command line with its subcommand and what it is given, alone or joined by or, is the
// subject of a clause of time (…が実行されたとき), not a question of when.
TEST(SystemDictionary, CommandLineAsTheSubjectOfATimeClause) {
    const PoliteCase cases[] = {
        {"The package will be upgraded when apt-get install some-package is executed.",
         "パッケージは、apt-get install some-packageが実行されたときにアップグレードされます。"},
        {"It fails when apt-get install foo or apt-get upgrade is executed.",
         "apt-get install fooまたはapt-get upgradeが実行されたとき、失敗します。"},
        {"When apt-get install foo is executed, it fails.",
         "apt-get install fooが実行されると、失敗します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "what" and a noun after a preposition, the noun the subject of the clause after it, asks
// which of them (どのファイルが…か), not what alone.
TEST(SystemDictionary, WhatAndItsNounAskedAsTheSubject) {
    const PoliteCase cases[] = {
        {"These options provide control over what files should be mapped.",
         "これらのオプションはどのファイルが対応付けられるべきかに対する制御を提供します。"},
        {"These options provide control over what user names should be mapped.",
         "これらのオプションはどのユーザー名が対応付けられるべきかに対する制御を提供します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What a thing may be, one of several or any at all, is what it is allowed to be
// (…でもかまいません); a single thing it may be stays a guess (…かもしれません).
TEST(SystemDictionary, MayBeOneOfSeveralIsAllowed) {
    const PoliteCase cases[] = {
        {"The path may be a file or a directory.",
         "パスはファイルまたはディレクトリでもかまいません。"},
        {"The value may be any number.", "値は任意の数でもかまいません。"},
        {"This guess may be a poor one.", "この推測は低いものかもしれません。"},
        {"The path may not be a file or a directory.",
         "パスはファイルやディレクトリではないかもしれません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What the thing spoken of, a thing a relative clause is said of, or what the reader is to
// see should do is what is expected (はずです); what a person should do stays advice (べきです).
TEST(SystemDictionary, ShouldOfWhatIsExpected) {
    const PoliteCase cases[] = {
        {"This should work on most systems.", "これはほとんどのシステムで動作するはずです。"},
        {"This should not happen.", "これは起こらないはずです。"},
        {"There are a few programs that should help in getting started.",
         "始めるのに役立つはずのプログラムがいくつかあります。"},
        {"You should see a prompt.", "プロンプトを見るはずです。"},
        {"You should read the manual.", "マニュアルを読むべきです。"},
        {"The user should not use this option.", "ユーザーはこのオプションを使うべきではありません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A setting made before an if is a state when the condition is read (指定されている場合);
// what was run or done there stays done (実行された場合), and a denial stays a state.
TEST(SystemDictionary, SettingMadeBeforeACondition) {
    const PoliteCase cases[] = {
        {"If the option has been given, it fails.", "オプションが指定されている場合は、失敗します。"},
        {"If a target has been selected, it stops.",
         "ターゲットが選択されている場合は、停止します。"},
        {"If the command has been run, it stops.", "コマンドが実行された場合は、停止します。"},
        {"If the option has not been given, it fails.",
         "オプションが指定されていない場合は、失敗します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What is made to rise or fall, by a thing or by nothing named, rises or falls (向上します,
// 半減します), never 向上させられます; what a person does to it stays a passive.
TEST(SystemDictionary, PassiveOfMakingRiseOrFall) {
    const PoliteCase cases[] = {
        {"Performance is improved.", "性能は向上します。"},
        {"The speed is also halved.", "速度も半減します。"},
        {"Performance may be improved depending on the use case.",
         "性能は使用状況によっては向上することがあります。"},
        {"The output is improved by the new algorithm.", "出力は新しいアルゴリズムで向上します。"},
        {"The process is stopped by the user.", "プロセスはユーザーによって停止されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "If flavors are installed, the install script may be delayed until the postinst runs": what
// may befall a thing then takes が, and keeps its comma before a clause with a が of its own
// (…場合、インストールスクリプトが、postinstが実行するまで遅らせられることがあります).
TEST(SystemDictionary, OutcomeOfACaseBeforeATimeWithASubject) {
    const PoliteCase cases[] = {
        {"If flavors are installed, the install script may be delayed until the postinst runs.",
         "フレーバーがインストールされている場合、インストールスクリプトが、postinstが実行する"
         "まで遅らせられることがあります。"},
        {"If no option is given, all loop devices are shown.",
         "オプションが指定されていない場合は、すべてのループデバイスが表示されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// After a verb of finding out or seeing with no object, "when" asks the time too (…がいつ
// 行われるかを検出する), also as the second of two acts: not a time that leads the sentence.
TEST(SystemDictionary, WhenAskedAfterAVerbOfFindingOut) {
    const PoliteCase cases[] = {
        {"The tool detects when the same compilation is done again.",
         "ツールは同じコンパイルが再びいつ行われるかを検出します。"},
        {"It speeds up recompilation by caching previous compilations and detecting when the "
         "same compilation is done again.",
         "以前のコンパイルをキャッシュし、同じコンパイルが再びいつ行われるかを検出することで、"
         "再コンパイルを高速化します。"},
        {"The tool detects the error when the file is removed.",
         "ツールは、ファイルが削除されたときにエラーを検出します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A condition closing a noted clause stays its own when a remark in brackets ends the
// sentence after it (…場合は、…ことに注意してください（…）), not a fragment after the note.
TEST(SystemDictionary, ConditionOfANotedClauseBeforeARemarkInBrackets) {
    const PoliteCase cases[] = {
        {"Note that the file is copied if the window is open (see mount(8)).",
         "ウィンドウが開いている場合、ファイルはコピーされることに注意してください（mount(8)を参照"
         "してください）。"},
        {"Note that updates are also suspended if the filesystem is mounted (see mount(8)).",
         "ファイルシステムがマウントされている場合は、更新も一時停止されることに注意してくださ"
         "い（mount(8)を参照してください）。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "as long as" right after a time written after the clause is a bound of the rest, said
// first (…である限り、…ときに、…動作します).
TEST(SystemDictionary, AsLongAsAfterATimeWrittenAfterTheClause) {
    const PoliteCase cases[] = {
        {"It also works when writing to standard output as long as the output is a file.",
         "出力がファイルである限り、標準出力に書き込むときに、また動作します。"},
        // (a state that holds is である before 限り)
        {"The option is used as long as the file is valid.",
         "ファイルが有効である限り、オプションは使われます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "The option causes the file to be removed when the line is saved": what brings the rest
// about, said with により, comes before a time written after the clause, which keeps its comma
// (オプションにより、行が保存されたとき、ファイルが削除されます).
TEST(SystemDictionary, CauseBeforeATimeWrittenAfterTheClause) {
    const PoliteCase cases[] = {
        {"The option causes the file to be removed when the line is saved.",
         "オプションにより、行が保存されたとき、ファイルが削除されます。"},
        {"A value of erasedups causes all previous lines to be removed before that line is "
         "saved.",
         "erasedupsという値により、その行が保存される前に、以前のすべての行が削除されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A participle of a する verb before its noun says what was done to the thing (指定された
// ファイル, 削除されたユーザー); one the reader chose, or a licence's or your own change, what
// the user did (選択した項目, 変更したファイル); one of what happens of itself, or with its own
// object, what the thing came to (終了したプロセス, 名前を変更したファイル).
TEST(SystemDictionary, ParticipleOfASuruVerbBeforeItsNoun) {
    const PoliteCase cases[] = {
        {"Use the specified signal instead of SIGKILL.",
         "SIGKILLの代わりに指定されたシグナルを使用してください。"},
        {"It avoids reusing the entry from a previously deleted user.",
         "以前に削除されたユーザーから項目を再利用することを避けます。"},
        {"The selected item is shown in blue.", "選択した項目は青で表示されます。"},
        {"You must cause any modified files to carry prominent notices.",
         "変更したファイルには、目立つ通知を付けなければなりません。"},
        {"This modified pattern is returned to the application.",
         "この変更されたパターンはアプリケーションに返されます。"},
        {"It ignores terminated processes and corrupted files.",
         "終了したプロセスと破損したファイルを無視します。"},
        {"It handles renamed files.", "名前を変更したファイルを処理します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Two bare nouns said in Japanese before a plural noun both share say it after each
// (パスワードファイルとグループファイル); names before it keep it once (adduserとdeluser
// コマンド), and so does a pair whose second takes の before it (ライセンスと配布の条項).
TEST(SystemDictionary, NounSharedByTwoNounsSaidAfterEach) {
    const PoliteCase cases[] = {
        {"This package supplies the master copies of the password and group files.",
         "このパッケージは、パスワードファイルとグループファイルのマスターコピーを提供します。"},
        {"It provides debugging and profiling tools.",
         "デバッグツールとプロファイリングツールを提供します。"},
        {"The package includes the adduser and deluser commands.",
         "パッケージには、adduserとdeluserコマンドが含まれています。"},
        {"The licence and distribution terms cannot be changed.",
         "ライセンスと配布の条項は変更できません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A program named by a word of another kind opens a clause after a semicolon as after a
// comma (timeは); before be the word keeps its own sense (時間は短い).
TEST(SystemDictionary, ProgramNamedByACommonWordAfterASemicolon) {
    const PoliteCase cases[] = {
        {"Some systems lack this information; time reports it as zero.",
         "一部のシステムはこの情報を欠きます。timeは0として報告します。"},
        {"If it fails, time is lost.", "失敗した場合は、時間は失われます。"},
        {"It ran out of space; time is short.", "スペースを使い果たしました。時間は短いです。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A manual's placeholder, the singular noun of a thing named with no article, opening a
// clause after its subordinator or closing a phrase after by, after or in, is the name the
// user gives, kept as written; with an article, or as the first of a compound, it is the noun.
TEST(SystemDictionary, PlaceholderNounWithoutArticleKeptAsWritten) {
    const PoliteCase cases[] = {
        {"When command finishes, time displays information about resources used by command.",
         "commandが終えると、timeはcommandが使うリソースについての情報を表示します。"},
        {"When file is empty, nothing is read.", "fileが空の場合は、何も読み込まれません。"},
        {"If the file is empty, nothing is read.", "ファイルが空の場合は、何も読み込まれません。"},
        {"If file names are given, they are read.", "ファイル名が指定された場合は、読み込まれます。"},
        {"Write the output to file.", "出力をファイルに書き込みます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A subcommand with subcommands of its own is kept as written with the one after it, whatever
// noun it is too ("git worktree add"); alone after the program it is the noun.
TEST(SystemDictionary, SubcommandThatIsANounBeforeItsOwnSubcommand) {
    const PoliteCase cases[] = {
        {"Use git worktree add to create a new worktree.",
         "新しいワークツリーを作成するには、git worktree addを使ってください。"},
        {"The git worktree lock command keeps it.", "git worktree lockコマンドはそれを保持します。"},
        {"Run git submodule update after the clone.",
         "クローンの後にgit submodule updateを実行してください。"},
        {"The git worktree is clean.", "gitワークツリーはきれいです。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A placeholder in angle brackets is a name kept whole as written, in a sentence and after an
// option's names, apart from a word kept as written ("<src>によって", "--upload-file <file>：").
TEST(SystemDictionary, PlaceholderInAngleBracketsKeptAsWritten) {
    const PoliteCase cases[] = {
        {"The object referenced by <src> is used.",
         "<src>によって参照されるオブジェクトは使われます。"},
        {"If the <branch> is not unique, it stops.", "<branch>が一意でない場合は、停止します。"},
        {"-T, --upload-file <file>   Transfer local FILE to destination",
         "-T、--upload-file <file>：ローカルのFILEを宛先に転送します"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A manual's sentence opening in lower case with a singular noun before its verb in -s (an
// adverb between) opens with the program of that name; a compound's first noun before its
// plural and its own verb does not.
TEST(SystemDictionary, LowerCaseNounOpeningBeforeItsVerbIsTheProgram) {
    const PoliteCase cases[] = {
        {"hardlink takes one or more directories.", "hardlinkは1つ以上のディレクトリを受け取ります。"},
        {"hardlink first creates a tree.", "hardlinkはまずツリーを作成します。"},
        {"file names are case sensitive.", "ファイル名は大文字と小文字を区別します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A "no" that no clause takes up keeps its denial on the noun: in brackets after a noun
// (エラーなし, each thing listed there too), and after with when every thing joined is
// denied (オプションと引数がない場合).
TEST(SystemDictionary, NoThatNoClauseDeniesIsSaidOnItsNoun) {
    const PoliteCase cases[] = {
        {"A status of zero (no errors) is returned.", "ステータス0（エラーなし）が返されます。"},
        {"Only clean worktrees (no untracked files and no changes) can be removed.",
         "きれいなワークツリーだけ（追跡されていないファイルなし、変更なし）が削除できます。"},
        {"With no options and no arguments, print the list.",
         "オプションと引数がない場合は、一覧を表示します。"},
        {"The file has no owner and no group.", "ファイルには、所有者とグループがありません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "if none" after a term in quotes is said after its closing quote (「…」（ない場合）), as
// after a bare noun, not left as a question word.
TEST(SystemDictionary, IfNoneAfterAQuotedTerm) {
    const PoliteCase cases[] = {
        {"It prints the branch (or \"detached HEAD\" if none).",
         "ブランチ（または「切り離されたHEAD」（ない場合））を出力します。"},
        {"It prints the branch, or the head if none.",
         "ブランチ、または頭（ない場合）を出力します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What there cannot be is not possible (存在することができません), however the denial is
// written; what there can be may be there (あるかもしれません).
TEST(SystemDictionary, WhatThereCannotBe) {
    const PoliteCase cases[] = {
        {"There cannot be two files with the same name.",
         "同じ名前を持つ2つのファイルは存在することができません。"},
        {"There can't be two files with the same name.",
         "同じ名前を持つ2つのファイルは存在することができません。"},
        {"There can be two files with the same name.",
         "同じ名前を持つ2つのファイルがあるかもしれません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What may no longer be so is a guess that it has stopped (もうサポートされないかもしれない),
// not a prohibition nor an inability, in a clause of its own or one of which.
TEST(SystemDictionary, MayNoLongerIsAGuess) {
    const PoliteCase cases[] = {
        {"Use the old format, which may no longer be supported.",
         "もうサポートされないかもしれない古い形式を使ってください。"},
        {"The old format may no longer be supported.",
         "古い形式はもうサポートされないかもしれません。"},
        {"These files may no longer exist.", "これらのファイルはもう存在しないかもしれません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A word in non- keeps its denial when the word after the hyphen says no kind of thing: the
// un- word's 非 (非特権), a standard as written (非posix); with a loanword 非 makes one
// compound (非posixモード).
TEST(SystemDictionary, NonWordsKeepTheirDenial) {
    const PoliteCase cases[] = {
        {"Non-privileged users can execute it.", "特権のないユーザーはそれを実行できます。"},
        {"Function syntax in the non-posix mode allows newlines.",
         "非posixモードの関数の構文は改行を許可します。"},
        {"Creating non-Hurd file systems triggers a warning.",
         "Hurd以外のファイルシステムを作成すると、警告を引き起こします。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A hyphenated word of kind keeps the name before it that no dictionary holds, written in
// small letters too (libdwベース, su互換); a style and what manages a thing are kinds as well
// (buildd形式, APT管理).
TEST(SystemDictionary, NamesNoDictionaryHoldsBeforeAWordOfKind) {
    const PoliteCase cases[] = {
        {"It uses libdw-based stack traces.", "libdwベースのスタックトレースを使用します。"},
        {"runuser falls back to su-compatible semantics.",
         "runuserはsu互換の意味にフォールバックします。"},
        {"Do not break buildd-style setups.", "buildd形式の設定を壊さないでください。"},
        {"They know the APT-managed packages.", "彼らはAPT管理のパッケージを知っています。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A question of whether after a verb that asks one and a phrase of its own is what the verb
// asks (…かどうかを実行時に検出する), not a condition that holds either way; opening the
// sentence it still is one (…かどうかにかかわらず).
TEST(SystemDictionary, WhetherAfterTheVerbsOwnPhraseIsWhatItAsks) {
    const PoliteCase cases[] = {
        {"pkgconf detects at runtime whether or not it was started as pkg-config.",
         "pkgconfは実行時にそれがpkg-configとして開始されたかどうかを検出します。"},
        {"The tool checks at startup whether or not the file exists.",
         "ツールは起動時にファイルが存在するかどうかを確認します。"},
        {"Whether or not the file exists, the tool runs.",
         "ファイルが存在するかどうかにかかわらず、ツールは実行します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// ", yet not ..." closing a clause denies the phrase after it as ", but not ..." does
// (唯一のものではなく), not a "not yet" (まだない).
TEST(SystemDictionary, YetNotClosingAClause) {
    const PoliteCase cases[] = {
        {"A merge request is a preferred way, yet not the only one.",
         "唯一のものではなく、マージリクエストとは、望ましい方法です。"},
        {"A merge request is a preferred way, but not the only one.",
         "唯一のものではなく、マージリクエストとは、望ましい方法です。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What a thing allows or permits to be done, in a participle that also names a state, is the
// act (圧縮できます, インストールされることを許可しません), never the state it leaves
// (圧縮されていることができます).
TEST(SystemDictionary, ParticipleAllowedToBeDoneIsTheAct) {
    const PoliteCase cases[] = {
        {"The new format allows files to be compressed.", "新しい形式でファイルを圧縮できます。"},
        {"The format permits the files to be compressed.", "形式でファイルを圧縮できます。"},
        {"The software will not allow a package to be installed.",
         "ソフトウェアはパッケージがインストールされることを許可しません。"},
        // (the state stays where nothing lets it be done)
        {"The package is installed.", "パッケージはインストールされています。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What a thing allows to be done with a means (by angle brackets) is what one can do with it,
// the means after the thing acted on (数を山括弧で囲むことができます); a doer named by by keeps
// the permission.
TEST(SystemDictionary, MeansOfWhatIsAllowedDone) {
    const PoliteCase cases[] = {
        {"This allows the number to be surrounded by angle brackets.",
         "これにより、数を山括弧で囲むことができます。"},
        {"The command now allows the number to be surrounded by angle brackets.",
         "コマンドで数を山括弧で囲むことができるようになりました。"},
        {"The tool allows the file to be read by the user.",
         "ツールは、ファイルがユーザーによって読み込まれることを許可します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A person named by a noun who allows another to do a thing gives leave (管理者は…追加する
// ことを許可します), as we or you do; a thing makes it possible (ツールで…追加できます).
TEST(SystemDictionary, PersonNamedByANounAllows) {
    const PoliteCase cases[] = {
        {"The administrator allows users to add files.",
         "管理者はユーザーがファイルを追加することを許可します。"},
        {"The administrator does not allow users to add files.",
         "管理者はユーザーがファイルを追加することを許可しません。"},
        {"The tool allows users to add files.", "ツールでユーザーがファイルを追加できます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Control given over a thing, or more of it, is what is given, the person who gets it the
// indirect object (ユーザーに…に対する制御を与えます); control is never read as a verb there.
TEST(SystemDictionary, ControlGivenOverAThing) {
    const PoliteCase cases[] = {
        {"This gives the user control over the selection.",
         "これはユーザーに選択範囲に対する制御を与えます。"},
        {"The option gives the user more control over the output.",
         "オプションはユーザーに出力に対するより多くの制御を与えます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What a thing defaults to for each case is its default in that case (udpではsyslog), each
// value with its own case, as "the default is A for B and C for D" says it.
TEST(SystemDictionary, DefaultForEachCase) {
    const PoliteCase cases[] = {
        {"The port defaults to syslog for udp and to syslog-conn for tcp connections.",
         "ポートのデフォルトは、udpではsyslog、tcp接続ではsyslog-connです。"},
        {"The port defaults to syslog for udp.", "ポートのデフォルトはudpではsyslogです。"},
        {"The port defaults to syslog.", "ポートのデフォルトはsyslogです。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A thing described by what it allows or enables another to do is one that makes it so that
// they can (プログラムが検出できるようにする機能); what it lets the reader do, or a way by
// which one can, stays できる.
TEST(SystemDictionary, ThingThatEnablesAnotherToDo) {
    const PoliteCase cases[] = {
        {"Stack protection is a feature that enables a program to detect overflows.",
         "スタック保護は、プログラムがオーバーフローを検出できるようにする機能です。"},
        {"This is a tool that allows users to edit files.",
         "これはユーザーがファイルを編集できるようにするツールです。"},
        {"We need a tool that allows the program to run faster.",
         "プログラムがより速く実行できるようにするツールが必要です。"},
        {"This is a tool that allows you to edit files.", "これはファイルを編集できるツールです。"},
        {"Use a method that allows users to edit files.",
         "ユーザーがファイルを編集できる方法を使ってください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "it" after a verb that has another do or undergo a thing is the one that does or undergoes
// it (それを削除できます, それが停止するようにします), never the object of a purpose.
TEST(SystemDictionary, ItMadeToDoOrUndergo) {
    const PoliteCase cases[] = {
        {"The option allows it to be removed.", "オプションでそれを削除できます。"},
        {"This allows it to run.", "これにより、それが実行できます。"},
        {"The tool does not allow it to be removed.",
         "ツールはそれが削除されることを許可しません。"},
        {"The tool considers it to be valid.", "ツールはそれが有効であると見なします。"},
        {"The -D option forces it to be optimized.",
         "-Dオプションは、それを強制的に最適化します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What a thing allows done in some manner is what one can do so (ファイルをより速く送ることが
// できます); the manner leaves the act with no object of its own.
TEST(SystemDictionary, AllowedDoneInAManner) {
    const PoliteCase cases[] = {
        {"This allows the file to be sent faster.",
         "これにより、ファイルをより速く送ることができます。"},
        {"The option allows the file to be processed faster.",
         "オプションでファイルをより速く処理できます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A value and "by default" in brackets after a sentence or a noun is the default
// (デフォルトは0), never the value followed by デフォルトでは.
TEST(SystemDictionary, ValueByDefaultInBrackets) {
    const PoliteCase cases[] = {
        {"The option sets the limit (10 by default).",
         "オプションは制限を設定します（デフォルトは10）。"},
        {"The timeout (30 seconds by default) can be changed.",
         "タイムアウト（デフォルトは30秒）は変更できます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What a thing defaults to not doing is what it does not do by default (デフォルトでファイルを
// 書き込みません), never a default that is a denial (デフォルトは…ないことです).
TEST(SystemDictionary, DefaultsToNotDoing) {
    const PoliteCase cases[] = {
        {"The program defaults to not writing the file.",
         "プログラムはデフォルトでファイルを書き込みません。"},
        {"The program defaults to not using the cache.",
         "プログラムはデフォルトでキャッシュを使用しません。"},
        {"The tool defaults to not changing the directory.",
         "ツールはデフォルトでディレクトリを変更しません。"},
        {"The program defaults to writing the file.",
         "プログラムはデフォルトでファイルを書き込みます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What a thing named makes possible is what one can do with it (lz4 -mで…提供できます), as
// "allows you to" says it; what "this" makes possible comes to be so (これにより、…できるように
// なります).
TEST(SystemDictionary, ThingMakesItPossible) {
    const PoliteCase cases[] = {
        {"lz4 -m makes it possible to provide multiple input filenames.",
         "lz4 -mで複数の入力ファイル名を提供できます。"},
        {"The option makes it possible to change the colors.", "オプションで色を変更できます。"},
        {"This makes it possible to efficiently authenticate the file.",
         "これにより、ファイルを効率的に認証できるようになります。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What a thing allows for is what it makes possible (より速い展開を可能にします), never a
// permission given for it (…に対して許可します); after a comma, which and allow for speak of
// the whole clause (これにより、).
TEST(SystemDictionary, AllowsForWhatItMakesPossible) {
    const PoliteCase cases[] = {
        {"The format allows for faster decompression.", "形式はより速い展開を可能にします。"},
        {"Tar now uses SEEK_DATA on systems that support it, which allows for considerable "
         "speed-up in sparse-file detection.",
         "Tarは、サポートするシステムでSEEK_DATAを使うようになり、これにより、スパースファイル"
         "検出でかなりな高速化を可能にします。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "why" after a preposition asks the reason (なぜ…か), and "when" after "about" the time (いつ
// …か), in a subject as in an object; after another preposition, "when" still opens a
// condition.
TEST(SystemDictionary, ReasonAndTimeAskedAfterAPreposition) {
    const PoliteCase cases[] = {
        {"Information about why the push is rejected may be sent to the user.",
         "なぜプッシュが拒否されるかについての情報は、ユーザーに送ることができます。"},
        {"It prints information about why the push is rejected.",
         "なぜプッシュが拒否されるかについての情報を出力します。"},
        {"Information about when the file is removed is printed.",
         "いつファイルが削除されるかについての情報は出力されます。"},
        {"The file is removed except when it is locked.",
         "ロックされる場合を除き、ファイルは削除されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An adjective with its phrase after a noun says what kind the noun is, said before it
// (標準に準拠したコンパイラ), whatever the adjective; after a verb that makes or keeps the
// thing so, it stays the state the verb brings about.
TEST(SystemDictionary, AdjectiveWithItsPhraseAfterANoun) {
    const PoliteCase cases[] = {
        {"GoogleTest requires a compiler compliant with the standard.",
         "GoogleTestは標準に準拠したコンパイラが必要です。"},
        {"It contains options appropriate to the file system.",
         "ファイルシステムに適切なオプションが含まれています。"},
        {"It uses a format compatible with tar.", "tarと互換性のある形式を使用します。"},
        {"Make the file readable to all users.",
         "ファイルをすべてのユーザーに読み取り可能にしてください。"},
        {"All files accessible in a Unix system are arranged in the tree.",
         "Unixシステムでアクセスできるすべてのファイルは、ツリーで整えられます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Quotes around a word the clause needs as its adjective or verb do not stop the clause: it
// is read through them, the word's Japanese in 「」 where it stands (「許可されている」メモリ).
TEST(SystemDictionary, AdjectiveOrVerbInQuotesReadThrough) {
    const PoliteCase cases[] = {
        {"The amount of \"allowed\" memory depends on the context.",
         "「許可されている」メモリの量はコンテキストによって異なります。"},
        {"It should be considered \"confidential\".", "それは「親展」と見なされるべきです。"},
        {"It should be considered \u201cconfidential\u201d.",
         "それは「親展」と見なされるべきです。"},
        {"The value is \"yes\".", "値は「yes」です。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A name, then an adjective and a noun after it: the thing is the name's, said with の before
// the adjective (GNUのソースレベルのデバッガ); the noun phrase holds them all, so a noun named
// again after it is still said with である. A name before nouns alone stays one compound.
TEST(SystemDictionary, NameBeforeAnAdjectiveAndItsNoun) {
    const PoliteCase cases[] = {
        {"This is GDB, the GNU source-level debugger.",
         "これはGNUのソースレベルのデバッガであるGDBです。"},
        {"It uses the Python high-level interface.",
         "Pythonの高レベルのインターフェースを使用します。"},
        {"The GNU tar program is free.", "GNU tarプログラムは自由です。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Among words that make no clause, "in order to" and its act say what it is for, as "to"
// does (既存の値を変更するために), not a phrase of in (順序の…).
TEST(SystemDictionary, InOrderToAmongWordsNotUnderstood) {
    const PoliteCase cases[] = {
        {"Each value, in order to modify the existing values.",
         "各値、既存の値を変更するために。"},
        {"Each value, to modify the existing values.", "各値、既存の値を変更するために。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "reads the file at startup": the time of the act written after the object is said right
// before it (起動時にファイルを読み込みます), after the phrases of the verb; with no object it
// opens the predicate.
TEST(SystemDictionary, TimeOfTheActBeforeTheObject) {
    const PoliteCase cases[] = {
        {"The program reads the file at startup.", "プログラムは起動時にファイルを読み込みます。"},
        {"The user may modify this Agreement at any time by posting it to this website.",
         "ユーザーは、このWebサイトに投稿することで、いつでもこの契約を変更することができます。"},
        {"The program reads one file at a time.", "プログラムは一度に1つのファイルを読み込みます。"},
        // (With no object, as in a passive, the time opens the predicate.)
        {"This file is read at boot time by the system initialization scripts.",
         "このファイルは起動時にシステム立ち上げのスクリプトによって読み込まれます。"},
        {"The service can exit freely at any time.", "サービスはいつでも自由に終了できます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "displays the versions in a tabular format": the form a thing is given in, written after
// the object, follows it (…バージョンを表形式で表示します); whichever form, or one of several,
// stays before it.
TEST(SystemDictionary, FormAThingIsGivenInFollowsTheObject) {
    const PoliteCase cases[] = {
        {"It displays available versions of a package in a tabular format.",
         "パッケージの利用可能なバージョンを表形式で表示します。"},
        {"Print the sizes in bytes.", "サイズをバイト単位で出力します。"},
        {"Display the progress bar in any verbosity mode.",
         "どの詳細度モードでも進捗バーを表示します。"},
        {"The library loads image data in various formats.",
         "ライブラリはさまざまな形式でイメージデータを読み込みます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A mark, a reference, a limit or an implementation that stands, and what is taken as given,
// are states (マークされています, 想定されています); what a value is assumed to be is said each
// time it is read (1と見なされます).
TEST(SystemDictionary, PresentPassivesOfWhatStands) {
    const PoliteCase cases[] = {
        {"Items in need of feedback are marked with the tag.",
         "フィードバックが必要な項目はタグでマークされています。"},
        {"The number of attempts is internally restricted to a maximum of 16.",
         "試行回数は最大16に内部で制限されています。"},
        {"It is assumed that none of the sources will block.",
         "どのソースもブロックしないと想定されています。"},
        {"The version number is assumed to be 1.", "バージョン番号は1と見なされます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "if possible", "if necessary" closing the sentence are the condition of the whole clause,
// said before it (可能であれば、…コンパイルしてください), after a condition said first, and not
// moved off the act they follow in a second clause (…確認し、必要であれば調整する).
TEST(SystemDictionary, ConditionOfAFewWordsClosingTheSentence) {
    const PoliteCase cases[] = {
        {"Compile the source code files separately if possible.",
         "可能であれば、ソースコードファイルを別々にコンパイルしてください。"},
        {"If the file is large, compile the source code files separately if possible.",
         "ファイルが大きい場合は、可能であれば、ソースコードファイルを別々にコンパイルしてくだ"
         "さい。"},
        {"System administrators should review these limits and tune them if necessary.",
         "システム管理者はこれらの制限を確認し、必要であれば調整するべきです。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "even if" or "even when" written after the clause with no comma: what holds all the same
// is said of the topic (このフラグは、…いなくても…強制します); after a comma it stays first.
TEST(SystemDictionary, EvenIfWrittenAfterTheClause) {
    const PoliteCase cases[] = {
        {"This flag forces progress status even if the standard error stream is not directed "
         "to a terminal.",
         "このフラグは、標準エラーストリームが端末に向けられていなくても進行状況ステータスを"
         "強制します。"},
        {"The entire N lines are displayed, even if N is more than the screen size.",
         "Nが画面サイズより大きくても、N行全体は表示されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A utility named by a noun or a verb of software opening a clause after a comma before its
// verb in -s is the program (scriptは); a compound it opens before a plural is the noun.
TEST(SystemDictionary, UtilityNamedByANounAfterAComma) {
    const PoliteCase cases[] = {
        {"If the file is given, script saves the dialogue in this file.",
         "ファイルが指定された場合、scriptはこのファイルに対話を保存します。"},
        {"In this case, file prints the type.", "この場合、fileは種類を出力します。"},
        {"For each file, file names are printed.", "各ファイルについて、ファイル名は表示されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A participle after its noun with "currently" says the state the thing is in now, never a
// past one (現在ステージされているファイル).
TEST(SystemDictionary, ParticipleAfterItsNounCurrentlySo) {
    const PoliteCase cases[] = {
        {"It lists the files currently staged.", "現在ステージされているファイルを一覧表示します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A participle after its noun already said as the state the thing is in stays in the present
// (記載されているユーザー), never a past state (記載されていた).
TEST(SystemDictionary, StateOfAParticipleAfterItsNounStaysPresent) {
    const PoliteCase cases[] = {
        {"All packages assume that the users listed in those files are present.",
         "すべてのパッケージは、それらのファイルに記載されているユーザーが存在すると想定します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A default that is not to do a thing is what is not done by default (デフォルトでは、…
// 使いません), before a but too; so is one that is to do it.
TEST(SystemDictionary, DefaultIsNotToDo) {
    const PoliteCase cases[] = {
        {"The default is not to use any lock at all.",
         "デフォルトでは、ロックをまったく使いません。"},
        {"The default is to use a lock, but it is recommended to avoid collisions.",
         "デフォルトでは、ロックを使いますが、衝突を避けることをお勧めします。"},
        {"The default is to use a lock.", "デフォルトでは、ロックを使います。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What a thing allows another to be is the state it can bring it to (値が空であるようにでき
// ます), never a state that can do (空であることができます).
TEST(SystemDictionary, StateAllowedToBeBroughtAbout) {
    const PoliteCase cases[] = {
        {"The tool allows the value to be empty.", "ツールで値が空であるようにできます。"},
        {"This allows the information to be visible to the user.",
         "これにより、情報がユーザーに見えるようにできます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What a thing allows to be used for a purpose is what one can use for it (ユーザーを作成する
// のにツールを使用できます), the purpose kept with the act.
TEST(SystemDictionary, AllowedToBeUsedForAPurpose) {
    const PoliteCase cases[] = {
        {"This allows the tool to be used to create users.",
         "これにより、ユーザーを作成するのにツールを使用できます。"},
        {"We changed the format, allowing the tool to be used to create users.",
         "形式を変更し、ユーザーを作成するのにツールを使うことができます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "without actually changing any files": what is really done opens the predicate, before its
// object (実際にファイルを変更せずに).
TEST(SystemDictionary, ActuallyBeforeTheObject) {
    const PoliteCase cases[] = {
        {"Print the results without actually changing any files.",
         "実際にファイルを変更せずに結果を表示します。"},
        {"You can change it before actually sending the e-mail.",
         "実際にメールを送る前にそれを変更できます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "not always" denies only the always: the predicate affirmed before とは限らない, in a
// statement and in a clause of which (常にマウントされるとは限らないデバイス); a quality
// keeps its denial after 必ずしも.
TEST(SystemDictionary, NotAlwaysDeniesOnlyTheAlways) {
    const PoliteCase cases[] = {
        {"It does not always return.", "それは常に戻るとは限りません。"},
        {"The output is not always sorted.", "出力は常に並べ替えられるとは限りません。"},
        {"If a worktree is on a device which is not always mounted, lock it.",
         "ワークツリーが常にマウントされるとは限らないデバイスにある場合は、それをロックしてください。"},
        {"It always returns.", "常に戻ります。"},
        {"It is not always possible.", "それは必ずしも可能ではありません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "is not yet" and a participle is a passive still denied (まだ実装されていません), as
// "has not yet been" is.
TEST(SystemDictionary, NotYetBeforeAParticiple) {
    const PoliteCase cases[] = {
        {"This feature is not yet implemented.", "この機能はまだ実装されていません。"},
        {"It is not yet supported.", "それはまだサポートされていません。"},
        {"The file has not yet been created.", "ファイルはまだ作成されていません。"},
        {"The option is not yet available.", "オプションはまだ利用できません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "not even" before the verb or the participle keeps the clause a denied act (開かれません,
// 開始しません), never a run of words.
TEST(SystemDictionary, NotEvenBeforeTheVerb) {
    const PoliteCase cases[] = {
        {"The file is not even opened.", "ファイルは開かれません。"},
        {"The file was not even read.", "ファイルは読み込まれませんでした。"},
        {"It does not even start.", "それは開始しません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "anything" and "anyone" under a not or a without are none at all, their particle giving
// way to も or taking it (何も出力しません, 何にも依存しません); not denied they stay 何か.
TEST(SystemDictionary, AnythingDeniedIsNothingAtAll) {
    const PoliteCase cases[] = {
        {"It does not print anything.", "それは何も出力しません。"},
        {"The program exits without printing anything.", "プログラムは何も出力せずに終了します。"},
        {"It does not depend on anything.", "それは何にも依存しません。"},
        {"Do not share your password with anyone.", "誰ともパスワードを共有しないでください。"},
        {"If anything fails, it stops.", "何かが失敗したなら、停止します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "something important", "anything useful": an adjective after something or anything is
// its own, said before it (重要な何か), not a word left after the clause.
TEST(SystemDictionary, AdjectiveAfterSomethingOrAnything) {
    const PoliteCase cases[] = {
        {"Do not leave out something important.", "重要な何かを省かないでください。"},
        {"It prints something useful.", "役に立つ何かを出力します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "one" before an adjective and its noun counts them (1つの新しいファイル), in a subject, an
// object or a phrase; "one" standing alone is still the thing or the count said alone.
TEST(SystemDictionary, OneBeforeAnAdjectiveAndItsNoun) {
    const PoliteCase cases[] = {
        {"It creates one new file.", "1つの新しいファイルを作成します。"},
        {"One new file is created.", "1つの新しいファイルは作成されます。"},
        {"Files are stored in one large directory.",
         "ファイルは1つの大きなディレクトリに保存されています。"},
        {"The new one is better.", "新しいものはより良いです。"},
        {"Only one is used.", "1つだけが使われます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A path after a word kept as written is the command's argument and stays apart from it, as
// an option does (git worktree add ../hotfix).
TEST(SystemDictionary, PathAfterACommandKeptApart) {
    const PoliteCase cases[] = {
        {"git worktree add ../hotfix creates a new branch.",
         "git worktree add ../hotfixは新しいブランチを作成します。"},
        {"Run git clone /srv/repo to copy it.",
         "コピーするには、git clone /srv/repoを実行してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Adjectives in brackets before a noun (two joined by or, or one graded by an adverb) describe
// it and are said in their brackets before it, not as a remark after the clause.
TEST(SystemDictionary, AdjectivesInBracketsBeforeTheirNoun) {
    const PoliteCase cases[] = {
        {"It returns a (relative or absolute) pathname.",
         "（相対的または絶対的）パス名を返します。"},
        {"The command takes a (possibly empty) list.",
         "コマンドは（場合によっては空の）一覧を取ります。"},
        {"It lists the (human or corporate) authors.",
         "（人または法人の）作者を一覧表示します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "other" after a quantity is said first, before the quantity (他のすべての, 他のいくつかの).
TEST(SystemDictionary, OtherBeforeItsQuantity) {
    const PoliteCase cases[] = {
        {"Some other tools read the file.", "他のいくつかのツールはファイルを読み込みます。"},
        {"It removes some other files.", "他のいくつかのファイルを削除します。"},
        {"All other files are kept.", "他のすべてのファイルは保持されます。"},
        {"If you forget all the other commands, remember this one.",
         "他のすべてのコマンドを忘れる場合は、これを覚えていてください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// After a determiner, a verb that is no noun before a run of nouns and the subject's verb names
// the act the thing is for (無効オプション), not the sentence's verb.
TEST(SystemDictionary, ActBeforeTheSubjectsNouns) {
    const PoliteCase cases[] = {
        {"The disable option allows this.", "無効オプションはこれを許可します。"},
        {"The disable option still allows this.", "無効オプションはまだこれを許可します。"},
        {"The adjust score value is added to the score.",
         "調整スコア値はスコアに追加されます。"},
        {"The install or remove script is called.",
         "インストールまたは削除スクリプトは呼び出されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A noun that is also a verb opening a run of nouns before a denied do is the subject's noun
// (ログエントリー), not an instruction.
TEST(SystemDictionary, NounRunBeforeADeniedDo) {
    const PoliteCase cases[] = {
        {"Log entries do not contain fields.", "ログエントリーにはフィールドが含まれていません。"},
        {"This fails, as log entries do not contain fields.",
         "ログエントリーにフィールドが含まれていないので、これは失敗します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A lower-case word that is only a verb, opening a joined clause before its modal, is the
// program of that name (watch), not a second act.
TEST(SystemDictionary, CommandBeforeItsModalInAJoinedClause) {
    const PoliteCase cases[] = {
        {"The command is run every 2 seconds and watch will run until interrupted.",
         "コマンドは、2秒ごとに実行され、watchは、中断されるまで実行します。"},
        {"If it is set then watch will show all changes.",
         "設定されている場合、watchはすべての変更を表示します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// After and/or, a participle with no object before its phrase or purpose describes the noun
// just joined (アーカイブにあるディレクトリ); it opens no second clause in the past.
TEST(SystemDictionary, ParticipleAfterJoinedNoun) {
    const PoliteCase cases[] = {
        {"It signs its files and its mirrors with the keys contained in this package.",
         "このパッケージに含まれた鍵でそのファイルとそのミラーに署名します。"},
        {"It lists the files and the directories found in the archive.",
         "ファイルとアーカイブにあるディレクトリを一覧表示します。"},
        {"It checks the options and the tools used to build the package.",
         "オプションとパッケージをビルドするために使われるツールを確認します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A participle after a noun's aside in brackets still describes the noun, said before it with
// the aside kept after it (ディレクトリにあるファイル（ログファイル）); no past act.
TEST(SystemDictionary, ParticipleAfterBracketedAside) {
    const PoliteCase cases[] = {
        {"It reads the files (log files) found in the directory.",
         "ディレクトリにあるファイル（ログファイル）を読み込みます。"},
        {"It removes the keys (private keys) stored in the file.",
         "ファイルに保存されたキー（秘密鍵）を削除します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A participle after a noun with first or last after it says the order it was done in,
// before the noun (コマンドラインで最後に指定されたオプション); no request, no past act.
TEST(SystemDictionary, ParticipleDoneFirstOrLast) {
    const PoliteCase cases[] = {
        {"Use the option specified last on the command line.",
         "コマンドラインで最後に指定されたオプションを使ってください。"},
        {"It reads the files listed first in the table.",
         "表で最初に一覧表示されたファイルを読み込みます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A noun and a participle with the means after it ("via") describe the noun, however the
// sentence goes on (-pで指定されたディレクトリ); no clause in the past.
TEST(SystemDictionary, ParticipleWithItsMeans) {
    const PoliteCase cases[] = {
        {"It reads the file; else the directory specified via -p.",
         "ファイルを読み込みます。そうでなければ-pで指定されたディレクトリ。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A denied participle in brackets after a noun describes it in its brackets, the denial kept
// (シェル（/etc/shellsに記載されていない）); no act denied in the past.
TEST(SystemDictionary, DeniedParticipleInBrackets) {
    const PoliteCase cases[] = {
        {"If the user has a restricted shell (not listed in /etc/shells), the option is ignored.",
         "ユーザーに制限されたシェル（/etc/shellsに記載されていない）がある場合は、オプションは無視"
         "されます。"},
        {"It removes the files (not listed in the index) from the tree.",
         "ツリーからファイル（インデックスで一覧表示されていない）を削除します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A subject of two nouns joined by or, the first with its own noun or none, opens a clause
// after when or if (入力または出力ファイルが指定された場合): no question of when, no fragment.
TEST(SystemDictionary, SubordinateSubjectOfJoinedNouns) {
    const PoliteCase cases[] = {
        {"When the install or remove script is called, the program stops.",
         "インストールまたは削除スクリプトが呼び出されると、プログラムは停止します。"},
        {"When the input or output file is given, the program reads it.",
         "入力または出力ファイルが指定された場合、プログラムはそれを読みます。"},
        {"If the source file or the target file is missing, the program stops.",
         "元のファイルまたは対象のファイルがない場合、プログラムは停止します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A time with its own subject closing the sentence after a relative clause of no comma is
// that clause's, said inside it before its verb (ttyでないときに異なる形で動作するプログラム),
// not a time of the whole sentence said first with its comma.
TEST(SystemDictionary, TimeClosingARelativeClause) {
    const PoliteCase cases[] = {
        {"It reads the output of a program that behaves differently when its stdout is not a tty.",
         "その標準出力がttyでないときに異なる形で動作するプログラムの出力を読みます。"},
        {"Use a program that stops when the file is missing.",
         "ファイルがないときに停止するプログラムを使ってください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// With no comma, "while" and a clause whose subject is the same kind of thing told apart by
// another word is set against the first (…設定しますが、2番目の…); a while of the same thing
// is still a time (…間).
TEST(SystemDictionary, WhileSettingTheSameKindAgainstTheFirst) {
    const PoliteCase cases[] = {
        {"The first option sets the size while the second option sets the name.",
         "最初のオプションはサイズを設定しますが、2番目のオプションは名前を設定します。"},
        {"The file is read while the file is written.",
         "ファイルが書き込まれる間、ファイルは読み込まれます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "Note, however, that X, while Y": the clause set against the noted one is said first within
// it (…表示するのに対し、…ことに注意してください); no time (間), no broken note.
TEST(SystemDictionary, NotedClauseWithAContrastAfterItsComma) {
    const PoliteCase cases[] = {
        {"Note, however, that this alternative shows only the direct dependencies of the "
         "executable, while ldd shows the entire dependency tree of the executable.",
         "ただし、lddが実行ファイルの依存関係ツリー全体を表示するのに対し、この代替は実行ファイルの"
         "直接の依存関係だけを表示することに注意してください。"},
        {"Note, however, that the first option sets the size, while the second option sets the "
         "name.",
         "ただし、2番目のオプションが名前を設定するのに対し、最初のオプションはサイズを設定すること"
         "に注意してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "that" before an article, a possessive, a quantifier or a noun in the plural cannot be
// their determiner: after a verb that takes a clause it opens one, however long its subject
// (…特定のファイルが…ことを保証します), not "その" on a noun followed by a stray second verb.
TEST(SystemDictionary, ThatBeforeADeterminerOpensTheClause) {
    const PoliteCase cases[] = {
        {"It ensures that certain files not tracked by Git remain untracked.",
         "それは、Gitによって追跡されない特定のファイルが追跡されていないままであることを保証"
         "します。"},
        {"The package can assume that the flavor for which it is being invoked is completely "
         "installed.",
         "パッケージは、それが呼び出されているフレーバーが完全にインストールされていると想定でき"
         "ます。"},
        {"You must verify that all files listed in the index are readable.",
         "インデックスで一覧表示されているすべてのファイルが読み取り可能であることを確認しなければ"
         "なりません。"},
        {"Many installation scripts will assume that partitions of type 82 are swap partitions.",
         "多くのインストールスクリプトは、種類82のパーティションがスワップパーティションだと想定"
         "します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A command and its option, then a phrase, before the verb are the subject of the clause
// "that" opens (zip -lが…入手することを保証します), not "その" on the command and a stray verb.
TEST(SystemDictionary, CommandWithItsOptionAndAPhraseOpensTheClause) {
    const PoliteCase cases[] = {
        {"It ensures that zip -l on Unix will get back an exact copy.",
         "それは、Unixのzip -lが正確なコピーを入手することを保証します。"},
        {"It ensures that unzip -a will get back an exact copy.",
         "それは、unzip -aが正確なコピーを入手することを保証します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "inside of" and "outside of" are one preposition each (msgidの中で, ディレクトリの外で): the
// phrase stays inside the clause, not left after its verb.
TEST(SystemDictionary, InsideOfAndOutsideOfArePrepositions) {
    const PoliteCase cases[] = {
        {"Note that the space character is not permitted inside of msgid.",
         "空白文字はmsgidの中で許可されていないことに注意してください。"},
        {"The file is stored outside of the directory.",
         "ファイルはディレクトリの外で保存されています。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "wait for X to V": what is waited for does the act (コマンドが終了するのを待ちます), even
// when its noun can take an infinitive of its own ("a command to run"), with a quantifier or
// a clause of time after it.
TEST(SystemDictionary, WaitForSomethingToHappen) {
    const PoliteCase cases[] = {
        {"The shell waits for all commands to complete.",
         "シェルはすべてのコマンドが完了するのを待ちます。"},
        {"It waits for the command to terminate before proceeding to the next one.",
         "次のものに進む前に、コマンドが終了するのを待ちます。"},
        {"If it waits for the command to terminate, it stops.",
         "コマンドが終了するのを待つ場合は、停止します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "result in X being V-ed", "depend on X being V-ed": the thing and its being done are the
// act the verb leads to or hangs on, the thing its subject (アスタリスクが…変換されることに
// つながる), not a thing that is being done (変換されているアスタリスク).
TEST(SystemDictionary, ThingBeingDoneAfterAVerbOfEffect) {
    const PoliteCase cases[] = {
        {"This can result in the asterisks being converted to spaces.",
         "これはアスタリスクがスペースに変換されることにつながることがあります。"},
        {"It can lead to the file being removed by the user.",
         "ファイルがユーザーによって削除されることにつながることがあります。"},
        {"The result depends on the file being removed.",
         "結果はファイルが削除されることによって異なります。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "the UNIX programs you write behave ...": a plural that is also a verb in -s, after a name
// and before a clause on it with its own pronoun and verb, is the subject's noun (書くUNIX
// プログラムは…), not the verb of a subject "the UNIX".
TEST(SystemDictionary, PluralAfterANameBeforeAClauseOnIt) {
    const PoliteCase cases[] = {
        {"The UNIX programs you write behave as expected.",
         "書くUNIXプログラムは期待どおりに動作します。"},
        {"It provides a simple way to verify that the UNIX programs you write behave as "
         "expected.",
         "書くUNIXプログラムが期待どおりに動作することを確認する簡単な方法を提供します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "is due to X", "is because of X": the cause is what the thing is (バグが原因です, バグの
// ためです), in a condition too (…が原因の場合; with a subject said with が, …のための場合),
// not a place where it is (のためあります).
TEST(SystemDictionary, BeDueToACause) {
    const PoliteCase cases[] = {
        {"This is due to the bug.", "これはバグが原因です。"},
        {"This is because of the bug.", "これはバグのためです。"},
        {"If it is due to a memory limit, the memory is that limit.",
         "メモリ制限が原因の場合、そのメモリはその制限です。"},
        {"If it is due to the system being out of memory, the memory is small.",
         "システムがメモリ不足であることが原因の場合、メモリは小さいです。"},
        {"If the error is due to a bug, report it.",
         "エラーがバグのための場合は、それを報告してください。"},
        {"If the service is in the process of restarting, it stops.",
         "サービスが再開の途中の場合は、停止します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Things done in succession or one after the other are done in order (順に), not inherited
// (相続); a single user is one user (単一のユーザー), while single-user mode keeps its name.
TEST(SystemDictionary, WordsOfOrderAndOfOneUser) {
    const SaysCase cases[] = {
        {"It passes each key in succession to the function.", "順に", "相続"},
        {"Their values are shown one after the other.", "順に", "後に1つ"},
        {"The files are read one after another.", "順に", "後に1つ"},
        {"The bus is used by a single user.", "単一のユーザー", "シングルユーザー"},
        {"The system boots into single user mode.", "シングルユーザーモード", "単一の"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Functions a linker relocates beside data objects, or that a program assembles at runtime,
// are functions of code (関数), not features of a program (機能).
TEST(SystemDictionary, FunctionsOfCodeByWhatIsDoneToThem) {
    const SaysCase cases[] = {
        {"Perform relocations for both data objects and functions.", "関数"},
        {"Closures work by assembling a tiny function at runtime.", "関数"},
        // (what a program does stays its feature)
        {"The manual describes the basic functions of the program.", "機能"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// The instructions a processor or a program executes are its commands (命令); instructions
// one reads stay explanations (説明, 手順).
TEST(SystemDictionary, InstructionsOfAProcessor) {
    const SaysCase cases[] = {
        {"Valgrind simulates every instruction your program executes.", "命令", "説明"},
        {"The processor executes one instruction per cycle.", "命令", "説明"},
        {"Read all instructions carefully before using the device.", "説明", "命令"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A manual's direct link or dependency is 直接の; a licence's direct damages stay 直接的な.
TEST(SystemDictionary, DirectInManualsAndLicences) {
    const SaysCase cases[] = {
        {"The generic name is not a direct symbolic link to the selected alternative.",
         "直接のシンボリックリンク"},
        {"This option shows only the direct dependencies of the executable.", "直接の依存関係"},
        {"Copyright holders will not be liable for any direct, indirect, special or "
         "consequential damages arising out of any use of the software.",
         "直接的、間接的"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What a thing is named or done as opposed to, or by contrast with, is set against it (に対して,
// とは対照的に), not opposed or reached through a contrast.
TEST(SystemDictionary, PhrasesOfContrast) {
    const SaysCase cases[] = {
        {"This worktree is called a linked worktree as opposed to the main worktree.",
         "メインワークツリーに対して", "反対"},
        {"By contrast with LD_PRELOAD, the option provides a way to preload a single file.",
         "LD_PRELOADとは対照的に、", "対照で"},
        {"In contrast to the old format, the new format is compressed.", "とは対照的に",
         "対照で"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An environment set apart from the system's is isolated from it (隔離された), not split off.
TEST(SystemDictionary, IsolatedEnvironment) {
    const SaysCase cases[] = {
        {"Both of these will create an isolated environment.", "隔離された環境"},
        {"The isolated environment can also have access to the modules.", "隔離された環境"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Output or a stream directed somewhere is sent there (向ける), not guided (案内する); the user
// a command acts as is its target (対象のユーザー).
TEST(SystemDictionary, DirectedStreamsAndTargetUsers) {
    const SaysCase cases[] = {
        {"This flag forces the status even if the error stream is not directed to a terminal.",
         "端末に向けられて", "案内"},
        {"When directing output to another file, give all options first.", "向ける", "案内"},
        {"If the target user has a restricted shell, the option is ignored.", "対象のユーザー",
         "ターゲット"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An interface or a tool that is friendly is easy to use (使いやすい), not amicable (友好的).
TEST(SystemDictionary, FriendlyInterfaces) {
    const SaysCase cases[] = {
        {"The dconf API is not particularly friendly.", "使いやす", "友好"},
        {"The new tool has a friendly interface.", "使いやす", "友好"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Nouns joined before a head they share take the verb's sense for that head ("start+unit":
// 起動する; claims assumed by someone are taken on, 引き受ける).
TEST(SystemDictionary, VerbSenseForNounsSharingAHead) {
    const SaysCase cases[] = {
        {"The timer and path units are started immediately.", "起動されます"},
        {"It starts the timer and path units.", "起動します"},
        {"All warranty or liability claims are assumed by the vendor.", "引き受けられます"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "should rarely be necessary", "will seldom fail": rarely or seldom after a modal is a denial
// of how often (めったに…ない), expected, never a duty to do it now and then (まれに…べき).
TEST(SystemDictionary, SeldomAfterAModal) {
    const PoliteCase cases[] = {
        {"This guard should rarely be necessary.", "このガードはめったに必要ではないはずです。"},
        {"The tool should seldom fail.", "ツールはめったに失敗しないはずです。"},
        {"The tool will rarely fail.", "ツールはめったに失敗しません。"},
        {"Such a change can seldom be undone.", "そのような変更はめったに元に戻せません。"},
        {"This should hardly matter.", "これはほとんど重要でないはずです。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "confused with": one thing taken for another (…と混同する), never made confused by it
// (…で混乱させる); without with, the dictionary's first sense stays.
TEST(SystemDictionary, ConfusedWithAnother) {
    const PoliteCase cases[] = {
        {"Do not confuse this option with the -n option.",
         "-nオプションとこのオプションを混同しないでください。"},
        {"This option is often confused with the -n option.",
         "このオプションは多くの場合-nオプションと混同されます。"},
        {"The users confuse the two options.", "ユーザーは2つのオプションを混乱させます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "is not incompatible": a quality said as a denial (互換性がない), itself denied, is said of
// the claim (…ないわけではありません), never stacked into なくない; a plain denial stays.
TEST(SystemDictionary, DeniedQualityDenied) {
    const PoliteCase cases[] = {
        {"1.6.1 is not incompatible with the GPL.",
         "1.6.1はGPLと互換性がないわけではありません。"},
        {"The file is not unavailable.", "ファイルは利用できないわけではありません。"},
        {"The directory is not non-empty.", "ディレクトリは空でないわけではありません。"},
        {"The file is not available.", "ファイルは利用できません。"},
        {"The version is incompatible with the GPL.", "バージョンはGPLと互換性がありません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "only 10 bytes", "only a few seconds": a count said with its unit keeps the only that limits
// it (10バイトだけ, 数秒だけ), as a count with a noun does (1つのファイルだけ).
TEST(SystemDictionary, OnlyACountInUnits) {
    const PoliteCase cases[] = {
        {"It uses only 10 bytes.", "10バイトだけを使います。"},
        {"It takes only a few seconds.", "数秒だけかかります。"},
        {"Only 10 bytes are used.", "10バイトだけが使われます。"},
        {"It is useful to only three people.", "それは3人だけに役に立ちます。"},
        {"It copies only one file.", "1つのファイルだけをコピーします。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "a restricted shell (i.e., not listed in /etc/shells)": a participle after i.e. in brackets
// says the noun again as what was or was not done to it (つまり、…記載されていない), never a
// past act of its own (記載しませんでした).
TEST(SystemDictionary, RestatedParticipleInBrackets) {
    const PoliteCase cases[] = {
        {"If the user has a restricted shell (i.e., not listed in /etc/shells), the option is "
         "ignored.",
         "ユーザーに制限されたシェル（つまり、/etc/shellsに記載されていない）がある場合は、"
         "オプションは無視されます。"},
        {"A shell (i.e. not listed in /etc/shells) is ignored.",
         "シェル（つまり/etc/shellsに記載されていない）が無視されます。"},
        {"A file (i.e., specified with -f) is copied.",
         "ファイル（つまり、-fで指定された）がコピーされます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "no matter what you do", "regardless of which tool is in use", "no matter how large the
// file is": whichever it is or however far the quality holds, the question asked before
// にかかわらず (何をするか, どのツールが使用中か, どれほど大きいか); "in which" still opens a
// clause on the noun before it.
TEST(SystemDictionary, NoMatterWhichOrHow) {
    const PoliteCase cases[] = {
        {"No matter what you do, the file is kept.",
         "何をするかにかかわらず、ファイルは保持されます。"},
        {"The file is kept no matter which option is given.",
         "ファイルはどのオプションが指定されるかにかかわらず保持されます。"},
        {"Regardless of which tool is in use, the file is kept.",
         "どのツールが使用中かにかかわらず、ファイルは保持されます。"},
        {"No matter how large the file is, it is copied.",
         "ファイルがどれほど大きいかにかかわらず、コピーされます。"},
        {"The author is not responsible for the consequences, no matter how awful.",
         "作者は、結果についてどれほど大変かにかかわらず責任を負いません。"},
        {"The data is stored in the file in which the key is kept.",
         "データは、キーが保持されるファイルに保存されています。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Two acts or nouns before a plural noun they share each name a thing of that noun's kind,
// said with it (インストールスクリプトと削除スクリプト), not the object of two verbs nor two
// commands' names; a noun before a compound the dictionary holds whole makes that compound too
// (アクセス時刻と更新時刻).
TEST(SystemDictionary, ActsAndNounsSharingAPluralHead) {
    const SaysCase cases[] = {
        {"The install and remove scripts are called at the appropriate times.",
         "インストールスクリプトと削除スクリプト", "install"},
        {"Run the install and remove scripts.", "インストールスクリプトと削除スクリプトを実行",
         "スクリプトを削除"},
        {"These calls ensure that the package's emacsen-common install and remove scripts are "
         "called.",
         "インストールスクリプトと削除スクリプトが", "スクリプトをインストール"},
        {"Update the access and modification times of each FILE.", "アクセス時刻と更新時刻",
         "アクセスと"},
        {"Users install and remove packages.", "パッケージをインストールし、削除します",
         "インストールパッケージ"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// After a singular noun that each, a or every opens, a base form that is also a noun is the
// compound's head, not a verb (its verb would take -s); a verb of needing before "to" stays
// the verb of the phrase the noun is in.
TEST(SystemDictionary, BaseFormAfterASingularDeterminedNoun) {
    const SaysCase cases[] = {
        {"Run the filter for each JSON object in the input.", "入力の各JSONオブジェクトについて",
         "反対"},
        {"Read each JSON record in the input.", "各JSONレコード", "記録"},
        {"The optional argument is a prefix match to narrow the list.", "接頭辞の一致",
         "接頭辞です"},
        {"It decides which pieces of a large program need to be recompiled.", "必要",
         "プログラム必要"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An adverb in -ly and a participle before an adjective and its noun describe the noun
// (新しく作成されたローカルの参照), opening the sentence or after the article; after a subject
// the word in -ed is still its verb.
TEST(SystemDictionary, AdverbAndParticipleBeforeAnAdjectiveAndItsNoun) {
    const SaysCase cases[] = {
        {"Newly created local refs will be pushed to the remote end.",
         "新しく作成されたローカルの参照は", "作成しました"},
        {"We saw the newly created local users.", "新しく作成されたローカルのユーザーを",
         "作成しました"},
        {"The tool automatically created local users.", "ローカルのユーザーを自動的に作成しました",
         "作成された"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "the A of B and the C of D": the second determined noun with an "of" of its own is the next
// item of A, not of B (BのAとDのC); a bare noun after "and" still joins B.
TEST(SystemDictionary, ParallelNounsWithTheirOwnOf) {
    const SaysCase cases[] = {
        {"This Agreement is governed by the laws of the State of New York and the intellectual "
         "property laws of the United States of America.",
         "ニューヨーク州の法律とアメリカ合衆国の知的財産法", "知的財産法の法律"},
        {"It shows the name of the user and the size of the file.",
         "ユーザーの名前とファイルのサイズ", "サイズの名前"},
        {"It shows the names of users and groups.", "ユーザーとグループの名前"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// After a plural noun, a word in -ing before a name in capitals opens a participle phrase
// that describes the noun (GLOBに一致するジャーナルファイル), in a subject and an object alike.
TEST(SystemDictionary, ParticipleBeforeANameInCapitals) {
    const SaysCase cases[] = {
        {"It operates on the journal files matching GLOB.", "GLOBに一致するジャーナルファイル",
         "ファイル一致"},
        {"Files matching PATTERN are skipped.", "PATTERNに一致するファイルは", "ファイル一致"},
        {"Show lines containing STRING.", "STRINGを含む行"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A subject's participle phrase with examples between commas after it (", such as X,") keeps
// the participle describing the subject before the sentence's verb, as with ", including X,".
TEST(SystemDictionary, ParticiplePhraseWithExamplesBetweenCommas) {
    const SaysCase cases[] = {
        {"Some options found in other implementations, such as support for a wheel group, have "
         "to be configured via PAM.",
         "実装にある一部のオプションは、PAMで設定する必要があります", "見つけました"},
        {"Files created by the program, such as the log file, are removed.",
         "作成されるファイルは削除されます", "作成し、"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Right after "the", a name no dictionary knows (or one kept as written) names what the next
// noun belongs to; a base form there is that noun, not a verb (<dst>参照を更新).
TEST(SystemDictionary, BaseFormAfterAnUnknownNameIsItsNoun) {
    const SaysCase cases[] = {
        {"The object is used to update the <dst> reference on the remote side.",
         "リモートの側で<dst>参照を更新するために使われます", "参照します"},
        {"Update the foo reference on the remote side.", "foo参照を更新", "参照してください"},
        {"If the foo uses the file, the bar stops.", "fooがファイルを使用する場合"},
        // (so is a past spelled without -ed that is a noun too: ビット, not 噛まれた)
        {"Set the setgid bit for new users.", "setgidビットを設定", "噛"},
        {"It is installed with the set-group-id bit set.", "set-group-idビットが設定された状態で",
         "噛"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A freeze after "the" is the thing (フリーズ), not the verb; the verb stays one.
TEST(SystemDictionary, FreezeAsANoun) {
    const SaysCase cases[] = {
        {"Any modifications that were blocked by the freeze are unblocked.",
         "フリーズでブロックされた変更は", "フリーズします"},
        {"It will freeze the file system.", "ファイルシステムをフリーズします"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// In a subject, a noun that is no verb and a second that is one too share the plural noun
// after them, each said with it, after what describes the pair (特定のカーネルパラメーター
// またはマウントパラメーター); outside a subject two verbs stay verbs.
TEST(SystemDictionary, SubjectNounsSharingAHeadAfterAnAdjective) {
    const SaysCase cases[] = {
        {"Certain kernel or mount parameters will hide information.",
         "特定のカーネルパラメーターまたはマウントパラメーターは", "カーネルまたは"},
        {"The old password and group files are kept.", "古いパスワードファイルとグループファイル"},
        {"Users install and remove packages.", "パッケージをインストールし、削除します"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A condition closing a clause that a verb of saying or showing takes is that clause's own: it
// is said within the clause, after the topic of the verb, and a pronoun in it that stands for
// the clause's subject is left unsaid.
TEST(SystemDictionary, ConditionClosingAClauseThatIsShownOrRequired) {
    const SaysCase cases[] = {
        {"This means that the file is removed if the option is given.", "これは、オプションが指定"},
        {"This shows that the program can run without a script if you write the test on one "
         "line.",
         "これは、1行でテストを書く場合"},
        {"The option requires that names be written in lower case if they were created on a "
         "Windows system.",
         "オプションは、Windowsシステム", "それらが"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A purpose closing a noted clause after its comma is said before the clause, not after the
// note; a condition before the comma stays within the noted clause.
TEST(SystemDictionary, PurposeClosingANotedClause) {
    const SaysCase cases[] = {
        {"Note that the file must be closed, to avoid data loss.", "避けるために、", "ください、"},
        {"Note that the tokens have to be quoted when set from a shell, to prevent their "
         "expansion.",
         "防ぐために、シェルから設定", "ください。シェル"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Two nouns joined by and, the second with or without its article, are the subject of a
// condition or a time whose verb takes the plural form: the subject keeps its が and the
// when stays a time, not a question.
TEST(SystemDictionary, SubjectJoinedByAndInAConditionOrTime) {
    const SaysCase cases[] = {
        {"When the user and group exist, the command does nothing.", "ユーザーとグループが存在",
         "いつ"},
        {"If the file and the directory exist, adduser exits.", "ファイルとディレクトリが存在"},
        {"If the file and directory differ, the copy is made again.",
         "ファイルとディレクトリが異なる"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// After a phrase of cause or case, a thing and what it is, is in, or has done are one act
// with the thing as its subject: the reason or the case is that act (…であるため,
// …変更されたため, …大きすぎるため), not the thing alone.
TEST(SystemDictionary, ThingAndItsStateAfterAPhraseOfCause) {
    const SaysCase cases[] = {
        {"The copy fails due to the disk being full.", "ディスクがいっぱいであるため失敗",
         "ディスクのため"},
        {"Because of the file having changed, the build fails.", "ファイルが変わったため、"},
        {"The build was restarted because of the configuration having been modified.",
         "設定が変更されたため"},
        {"This can fail due to the file being too large for the buffer.", "大きすぎるため"},
        {"The link is skipped due to the file being a directory.",
         "ファイルがディレクトリであるため"},
        {"The error due to the disk being full is reported.", "いっぱいであることによるエラー"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A likeness between commas after a noun, before the noun's own clause of which, describes
// the noun; the clause is the noun's too, not the object's of the likeness.
TEST(SystemDictionary, LikenessBetweenCommasBeforeAClauseOfWhich) {
    const SaysCase cases[] = {
        {"sftp is an interactive file transfer program, similar to ftp(1), which performs all "
         "operations over an encrypted transport.",
         "ftp(1)に似ている対話的なファイル転送プログラム", "行うftp(1)"},
        {"It uses a protocol, similar to ftp(1), which encrypts all traffic.",
         "暗号化するプロトコル", "暗号化するftp(1)"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A note whose clause opens with "even" and a condition or a time says the condition within
// the noted clause (…ても、…ことに注意してください), not as a formula before a statement, and so
// when a second clause after and is noted too; when no such clause follows, the formula
// stays and says the even once.
TEST(SystemDictionary, NoteOpeningWithEvenAndACondition) {
    const SaysCase cases[] = {
        {"Note that even if the file is modified, the service does not reload it.",
         "ファイルが変更されても、", "なお"},
        {"Note that even after freezing, the file system can contain old data.",
         "ことに注意してください", "なお"},
        {"Note that even if this option is specified, errors will still be printed and the tool "
         "will exit.",
         "指定されても、エラーがまだ出力され、ツールは終了することに注意", "なお"},
        {"Note that even if this option is specified, errors will still be printed; the tool "
         "will exit.",
         "なお、", "さえ"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What a thing differs from or conflicts with is set beside it (入力と異なる, --allと競合する),
// not where it comes from nor what it is done with (入力から, --allで).
TEST(SystemDictionary, WhatAThingDiffersFromOrConflictsWith) {
    const SaysCase cases[] = {
        {"The output differs from the input.", "入力と異なります", "入力から"},
        {"If the contents differ from the file, the copy stops.", "ファイルと異なる",
         "ファイルから"},
        {"This option conflicts with --all.", "--allと競合します", "--allで"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An adverb between a verb and the preposition of its phrasal verb leaves the verb its frame
// (入力に依存する, 行を指す), and the object keeps the phrase that says where it is
// (アーカイブ内の).
TEST(SystemDictionary, AnAdverbInsideAPhrasalVerb) {
    const SaysCase cases[] = {
        {"The result depends heavily on the input.", "入力に大幅に依存します", "入力で"},
        {"The messages point directly to the source lines.", "ソース行を直接指します"},
        {"The result depends largely on entries in an existing archive.",
         "既存のアーカイブ内のエントリーに", "アーカイブで"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "can perhaps enhance", "can maybe help": an adverb of likelihood between the modal and its
// verb is said with the verb (多分高めることができます), and the verb stays one.
TEST(SystemDictionary, AnAdverbOfLikelihoodAfterAModal) {
    const SaysCase cases[] = {
        {"The packages can perhaps enhance its usefulness.", "多分高めることができます"},
        {"The option can maybe help the user.", "ユーザーを多分助けることができます"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A description that opens with its verb in -s before a plural and its relative clause says
// what the command does (パッケージを一覧表示します), not a list of packages.
TEST(SystemDictionary, ADescriptionOpeningWithAVerbBeforeAPlural) {
    const SaysCase cases[] = {
        {"Lists packages that are related to this one.", "パッケージを一覧表示します"},
        {"Selects files which are older than the archive.", "ファイルを選択します"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "make X a Y" makes X into Y (XをYにする), not X made and a Y left over; a link made says
// where it leads (/proc/mountsへのシンボリックリンク); "a little" after the object is no thing.
TEST(SystemDictionary, WhatAnObjectIsMadeInto) {
    const SaysCase cases[] = {
        {"Make /etc/mtab a symlink to /proc/mounts.",
         "/etc/mtabを/proc/mountsへのシンボリックリンクにしてください"},
        {"This command makes the application the default handler.",
         "アプリケーションをデフォルトのハンドラーにします"},
        {"Create a symlink to /proc/mounts.", "/proc/mountsへのシンボリックリンクを作成"},
        {"It makes the file a little smaller.", "少し小さく", "少しに"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What a thing has precedence or priority over is what it comes before, as with takes
// precedence (変数より優先されます), not a precedence it owns (優先順位があります).
TEST(SystemDictionary, WhatAThingHasPrecedenceOver) {
    const SaysCase cases[] = {
        {"This setting has precedence over any priority you set in the file.",
         "優先度より優先されます", "優先順位があ"},
        {"The option has priority over the variable.", "変数より優先されます", "優先度があ"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What a thing may or can cause to happen is what it may be the cause of (…を失う原因になる
// ことがあります); what it will cause, it makes happen (…最適化するようにします).
TEST(SystemDictionary, WhatAThingMayCauseToHappen) {
    const SaysCase cases[] = {
        {"This flag can cause the remote repository to lose commits.",
         "コミットを失う原因になることがあります", "ようにする"},
        {"Such expressions may cause grep to run out of memory.", "原因になることがあります"},
        {"This option will cause git gc to optimize the repository.",
         "最適化するようにします", "原因"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An adjective and a second word, adjective or noun, joined by and/or before the noun they
// share modify it together (ローカルまたはリモートの); the clause around them still parses.
TEST(SystemDictionary, AdjectiveJoinedToASecondModifier) {
    const SaysCase cases[] = {
        {"It uses local or remote files.", "ローカルまたはリモートのファイルを使用します",
         "ローカルの"},
        {"It uses local or network configuration.", "ローカルまたはネットワーク", "ローカルの"},
        {"It uses static or shared libraries.", "共有ライブラリを使用します", "静的な"},
        {"You may distribute it in compiled or object code form.",
         "またはオブジェクトコード形式でそれを配布", "しました"},
        {"It uses large or small files.", "大きなまたは小さなファイル", "大きまたは"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An adverb between "there is" and what there is belongs to the clause, which still says what
// there is (もあります, まだありません), not the words one by one.
TEST(SystemDictionary, AdverbAfterThereIs) {
    const SaysCase cases[] = {
        {"There are also zip applications for specific pip versions.", "アプリケーションもあります",
         "またあります"},
        {"There is also a zip file.", "zipファイルもあります", "またあります"},
        {"There is still no way to do this.", "方法はまだありません"},
        {"There is currently no support for this.", "現在ありません"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// The state a thing is marked or taken as, an adjective or a participle after "as", is said
// as what it is taken as (無効として, 良いまたは悪いものとして), not left after the verb; a
// number stays a value.
TEST(SystemDictionary, StateAfterMarkedAs) {
    const SaysCase cases[] = {
        {"Mark the revision as good or bad in the usual manner.",
         "良いまたは悪いものとしてマークしてください", "としてリビジョン"},
        {"The file is marked as invalid.", "無効としてマークされています"},
        {"The filesystems are marked as shared.", "共有としてマークされています"},
        {"It is regarded as obsolete.", "廃止されたものとして"},
        {"Those resources are reported as zero.", "0として報告されます"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Options placed earlier or later on the command line are where they are given there
// (コマンドラインで前にある), and the clause they are the subject of still parses.
TEST(SystemDictionary, OptionsEarlierOrLaterOnTheCommandLine) {
    const SaysCase cases[] = {
        {"Preset options earlier on the command line are forgotten.",
         "コマンドラインで前にあるプリセットオプションは忘れられます", "に関する"},
        {"Options later on the command line override earlier ones.",
         "コマンドラインで後にあるオプションは", "に関する"},
        {"It ignores the options earlier on the command line.", "前にあるオプションを無視します"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A thing left as it was after "with" ("with this notice unaltered") is the state the act
// is done in (変更されていない状態で), not a word left after the verb.
TEST(SystemDictionary, WithAThingLeftUnchanged) {
    const SaysCase cases[] = {
        {"The file must be included, with this copyright notice unaltered.",
         "この著作権表示が変更されていない状態で含めなければなりません"},
        {"Copy the file with the original archive intact.",
         "元のアーカイブが変更されていない状態でファイルをコピー"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A standard named by its number, "or newer" after it, is that one on (C++11標準以降), not a
// word left after the verb.
TEST(SystemDictionary, NumberedStandardOrNewer) {
    const SaysCase cases[] = {
        {"GoogleTest requires a compiler compliant with the C++11 standard or newer.",
         "C++11標準以降に準拠したコンパイラが必要です", "または新しい"},
        {"It needs the C99 standard or later.", "C99標準以降が必要です"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "those being transferred": the things something is being done to (転送されているもの), one
// phrase, not "those" and a verb left over.
TEST(SystemDictionary, ThoseBeingDone) {
    const SaysCase cases[] = {
        {"It compares those being transferred.", "転送されているものを比較します"},
        {"Those being transferred are checked.", "転送されているものは確認されます"},
        {"If the contents differ from those being transferred, the file is removed.",
         "転送されているもの", "それら"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A clause with no relative word after a noun, its subject a noun with its article and its
// verb in -s ("the file the user selects"), describes the noun (ユーザーが選択するファイル);
// it is no second statement.
TEST(SystemDictionary, ContactClauseWithAVerbInS) {
    const SaysCase cases[] = {
        {"It reads the file the user selects.", "ユーザーが選択するファイルを読み込みます",
         "ユーザーは"},
        {"It lists the files the program opens.", "プログラムが開くファイルを一覧表示します",
         "プログラムは"},
        {"The file the user selects is read.", "ユーザーが選択するファイルは読み込まれます"},
        {"It reads any file the user selects if it exists.", "ユーザーが選択するファイル",
         "ユーザーは"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Two things joined by and/or before a phrase whose object has an owner ("in the user's
// browser") are one object; the owner's 's is no be that would open a clause of its own.
TEST(SystemDictionary, JoinedObjectsBeforeAnOwnersPhrase) {
    const SaysCase cases[] = {
        {"xdg-open opens a file or URL in the user's preferred application.",
         "ファイルまたはURLを開きます", "開くか"},
        {"It copies the file and directory to the user's home.",
         "ファイルとディレクトリをユーザーの"},
        {"It opens a file or directory in the user's browser.",
         "ユーザーのブラウザーでファイルまたはディレクトリを開きます"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// After two things joined by and/or, a relative clause with its own modal or have ("which
// can be changed") describes the second thing; it does not open a second act of the verb.
TEST(SystemDictionary, RelativeWithItsModalAfterJoinedThings) {
    const SaysCase cases[] = {
        {"The process can have a distinct view of CLOCK_MONOTONIC and/or CLOCK_BOOTTIME which "
         "can be changed using /proc/self/timens_offsets.",
         "異なる表示を持つことができます", "できるか"},
        {"It has FOO or BAR which can be changed.", "変更できるFOOまたはBARがあります"},
        {"Thus if no GnuPG tool which accesses the agent has been run, there is no guarantee.",
         "ツールが実行されていない場合"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An adverb of how often or of what follows, opening the sentence without its comma, is said
// first with one (時々、, したがって、), before a clause or a clause of condition.
TEST(SystemDictionary, OpeningAdverbWithoutItsComma) {
    const SaysCase cases[] = {
        {"Sometimes the file is updated.", "時々、ファイルは更新されます"},
        {"Thus if the file exists, it is removed.", "したがって、ファイルが存在する場合"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// In the object of a preposition, a word that is a noun and a verb after a determiner and a
// name ("each JSON object in the input") is the name's noun, not a verb of a new clause.
TEST(SystemDictionary, NounAfterADeterminedNameInAPhrase) {
    const SaysCase cases[] = {
        {"It runs the filter for each JSON object in the input.",
         "入力の各JSONオブジェクトについて", "反対"},
        {"It runs the filter for each JSON record in the input.", "各JSONレコード", "記録します"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Right after a verb, a name in capitals before a plural noun that can be a verb in -s
// ("run CI tests") names the kind of the things; the object stays one phrase.
TEST(SystemDictionary, NameBeforeAPluralObject) {
    const SaysCase cases[] = {
        {"Github will run CI tests on Linux.", "LinuxでCIテストを実行します", "テストする"},
        {"It supports CI tests.", "CIテストをサポート"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// After "the" and a name in a preposition's object, a singular noun that also spells a verb's
// past ("the setgid bit set") is the name's noun; a program's page name before a plural noun
// ("ptrace(2) attacks") names their kind.
TEST(SystemDictionary, NounsAfterNamesThatSpellVerbs) {
    const SaysCase cases[] = {
        {"It is installed with the setgid bit set.", "setgidビットが設定された状態で"},
        {"In Debian, ssh-agent is installed with the set-group-id bit set, to prevent "
         "ptrace(2) attacks retrieving private key material.",
         "ptrace(2)攻撃を防ぐために", "攻撃します"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A relative clause whose be is written 's ("a file that's still in use") describes its noun
// before it, as one with "is" does, not a sentence of its own after the statement; a state
// written with its の keeps の before the noun (使用中のファイル, not 使用中な).
TEST(SystemDictionary, RelativeClauseWithShortenedBe) {
    const SaysCase cases[] = {
        {"The hook runs the script for every package that's already installed.",
         "すでにインストールされているすべてのパッケージ", "それは"},
        {"You cannot rename a file that's still in use.", "まだ使用中のファイル", "使用中な"},
        {"The file, which is in use, is locked.", "使用中のファイル", "使用中な"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A noted clause opened by a condition of even is noted as a whole, the condition first within
// it (…されても、…ことに注意してください), not left as a remark after なお.
TEST(SystemDictionary, NotedClauseOpenedByEven) {
    const SaysCase cases[] = {
        {"Note that even if the file is removed, the program keeps running.",
         "ファイルが削除されても、プログラムは実行され続けることに注意してください。", "なお"},
        {"Please note that even when the option is given, the file is kept.",
         "ことに注意してください。", "なお"},
        {"Note that even after freezing, the filesystem can contain information on files.",
         "フリーズした後でも、", "なお"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A phrase or a denial of every case that opens the sentence stays first, before a condition or
// a time written after the clause and said first within it in Japanese.
TEST(SystemDictionary, OpeningPhraseBeforeAConditionWrittenAfter) {
    const SaysCase cases[] = {
        {"As a special case, cp makes a backup of the file when the force option is given.",
         "特別な場合として、強制オプションが指定された場合、cpは"},
        {"In no event shall the author be liable for any damages, even if the author has been "
         "advised of the possibility of such damages.",
         "いかなる場合も、作者がそのような損害の可能性について知らされた場合でも、作者は"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What is noted of a thing named is said of it as the topic (…は…ことに注意してください); a
// thing first met, a denial of every one or something just done stays news (が).
TEST(SystemDictionary, NotedClauseSaysItsSubjectAsTheTopic) {
    const SaysCase cases[] = {
        {"Note that the list is passed in a single parameter.", "一覧は", "一覧が"},
        {"Note that xz can use a very large amount of memory.", "xzは", "xzが"},
        {"Note that a cached passphrase may not be evicted immediately.", "パスフレーズが"},
        {"Note that not all files are copied.", "すべてのファイルがコピーされるわけではない"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Where the text described or listed something earlier is the place above, 上 (上で説明した
// ように, 上に記載された); what a licence granted above keeps 上記.
TEST(SystemDictionary, WhereTheTextSaidItAbove) {
    const SaysCase cases[] = {
        {"Follow the first two steps outlined above.", "上で説明した", "上記"},
        {"Some of the problems listed above are caused by the database.", "上に記載された",
         "上記"},
        {"The chain of trust described above is broken.", "上で説明した", "上記"},
        {"As explained above, the file is copied.", "上で説明したように", "上記"},
        {"The permissions granted above are perpetual.", "上記で付与された"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Untrusted data, code or places cannot be trusted (信頼できない); untrusted people are not
// trusted (信頼されていない).
TEST(SystemDictionary, UntrustedThingsAndPeople) {
    const SaysCase cases[] = {
        {"Never run ldd on an untrusted executable.", "信頼できない実行ファイル", "信頼されて"},
        {"The tool reads untrusted input.", "信頼できない入力", "信頼されて"},
        {"We do not recommend allowing untrusted users to access the bus.",
         "信頼されていないユーザー"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A way out of a problem is its solution (解決策), as a way around one is a workaround (回避策),
// not the act of solving (解決).
TEST(SystemDictionary, SolutionsAndWorkarounds) {
    const SaysCase cases[] = {
        {"The clear solution is to leave the bit off by default.", "解決策は"},
        {"The integration provides a complete solution.", "完全な解決策"},
        {"A simple workaround is to remove the file.", "回避策"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A reason given with because that says what happens or holds is written with ため
// (必要とするため、); a state said with the copula keeps ので (いっぱいなので), as do since
// and as; the reason "this is" gives closes with ためです.
TEST(SystemDictionary, ReasonsGivenWithBecause) {
    const SaysCase cases[] = {
        {"Version 0 is not compressed because a process might still have the file open.",
         "かもしれないため、", "ので"},
        {"This produces better compression because zip can use redundancy between files.",
         "できるため、", "ので"},
        {"The operation could not be completed because the disk is full.", "いっぱいなので",
         "ため"},
        {"The order is important since fsck reads the file in order.", "ので、", "ため"},
        {"This is because the file is large.", "ためです。", "ため、"},
        {"That was because the file was copied.", "ためでした。", "ため、"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Licensing in a licence is the licence itself (ライセンス), its fee a licence fee (ライセンス料)
// and its arrangement an agreement (取り決め), not a grant (供与) nor a layout (配置).
TEST(SystemDictionary, LicensingTermsAndFees) {
    const SaysCase cases[] = {
        {"You may distribute the Package provided that you do not charge a licensing fee for it.",
         "ライセンス料", "供与"},
        {"You should contact the Copyright Holder and seek a different licensing arrangement.",
         "ライセンスの取り決め", "配置"},
        {"No rights will be implied from the distribution or licensing of the software.",
         "ライセンス", "供与"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What may come about in some cases is said 場合によっては (場合によってはより速い圧縮), not as a
// latent quality (潜在的に).
TEST(SystemDictionary, WhatPotentiallyHappens) {
    const SaysCase cases[] = {
        {"This results in better and potentially faster compression.", "場合によっては",
         "潜在的"},
        {"The option can potentially damage the file system.", "場合によっては", "潜在的"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// The moment a program or the system starts is a time (起動時に), not a place or a means
// (起動で, 起動に).
TEST(SystemDictionary, AtStartupOfAProgram) {
    const SaysCase cases[] = {
        {"The file will no longer be loaded on emacs startup.", "emacsの起動時に", "起動に"},
        {"The linker resolves all symbols at program startup.", "プログラムの起動時に", "起動で"},
        {"Each of these programs reads the configuration file at startup.", "起動時に"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "This" before a verb of setting something up or in motion says what the thing just spoken of
// brings about, of the thing it is done to (これにより、…が有効になります, …が並列で行われます).
TEST(SystemDictionary, WhatThisSetsUpOrDoes) {
    const SaysCase cases[] = {
        {"This turns on copious debugging information.", "これにより、", "これは"},
        {"This will do the mounts in parallel.", "これにより、", "これは"},
        {"This sets the default directories.", "これにより、", "これは"},
        {"This prevents problems.", "これは", "これにより"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What is encountered on the way is found (見つかったシンボリックリンク), never the passive of
// 遭遇する.
TEST(SystemDictionary, ThingsEncounteredAreFound) {
    const SaysCase cases[] = {
        {"Note that sftp does not follow symbolic links encountered in the tree traversal.",
         "見つかったシンボリックリンク", "遭遇され"},
        {"Normally zip skips reading any FIFOs encountered.", "見つかったFIFO", "遭遇され"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "with one argument or no arguments": an item of an or-list denied by its own no is said as
// what is not there (引数なし), the others kept; the verb is not denied by it, while a no before
// items with no word of their own denies them all (引数やオプションを取りません).
TEST(SystemDictionary, NoneAmongOtherItems) {
    const SaysCase cases[] = {
        {"The command is called with one argument or no arguments.", "1つの引数または引数なしで"},
        {"The command can be called with one or no arguments.", "引数なし"},
        {"The function takes no arguments or one argument.", "取ります", "取りません"},
        {"The function takes no arguments or options.", "取りません"},
        {"If no file or directory is given, the option is ignored.", "指定されていない場合"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "no other people did anything", "nobody changes anything": an object of anything in a
// clause denied by its subject is nothing at all (何も), as under not.
TEST(SystemDictionary, AnythingDeniedByTheSubject) {
    const SaysCase cases[] = {
        {"No other people did anything to the ref.", "何も行いませんでした", "何か"},
        {"No program changes anything.", "何も変更しません", "何か"},
        {"It does not print anything.", "何も出力しません"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A verb that is no noun, after a determiner and two adjectives, before a noun closing the
// phrase, names the act the thing is for (対応する新しい復号機能).
TEST(SystemDictionary, ActBeforeItsNounAfterTwoAdjectives) {
    const SaysCase cases[] = {
        {"There's no corresponding new decrypt functions.", "対応する新しい復号機能はありません",
         "復号します"},
        {"The new big install script is run.", "新しい大きなインストールスクリプト"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A stressed condition after the comma closing a noted clause is that clause's own, said
// first within it, not left after the notice.
TEST(SystemDictionary, StressedConditionClosingANotedClause) {
    const SaysCase cases[] = {
        {"Note that the command may fail on other systems, especially when run by a privileged "
         "user.",
         "注意してください。", "ください、"},
        {"Be warned that the command may fail on other systems, especially if the user is root.",
         "特にユーザーがrootの場合", "ください、"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Three cases closing a clause, the middle one after a comma alone and the last after or, are
// all said before the clause, joined as a list (…場合、…場合、または…場合は、…).
TEST(SystemDictionary, ListOfConditionsClosingAClause) {
    const SaysCase cases[] = {
        {"The default is used if no variable is set, if the catalog is not installed, or if the "
         "program was not built with it.",
         "場合、カタログがインストールされていない場合、または", "使われ、"},
        {"The command fails if the file is missing, if the directory is empty, or if the user is "
         "root.",
         "ない場合、ディレクトリが空の場合、またはユーザーがrootの場合", "かつ"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "having to do it" is the act of needing to do it (入力する必要がある), after avoid or
// prevent too, not a having done for a purpose (入力するために持っている).
TEST(SystemDictionary, HavingToDoAnAct) {
    const SaysCase cases[] = {
        {"This avoids having to type the password.", "パスワードを入力する必要がなくなります",
         "持って"},
        {"This prevents users from having to type the password.",
         "ユーザーがパスワードを入力する必要がなくなります", "持って"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What is named with no name after it is given (指定されていない場合); a name after it keeps
// naming (lvname.e2scrubと名付けられ).
TEST(SystemDictionary, NamedWithAndWithoutAName) {
    const SaysCase cases[] = {
        {"The programs read standard input if none is named.", "指定されていない", "名付け"},
        {"One of them is named by the configuration variable.", "指定され", "名付け"},
        {"The snapshot will be named lvname.e2scrub.", "名付け", "指定"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A name and "enabled" before a noun say what the thing is made ready for
// (Unicodeに対応したバージョン), not an act of the past left after the clause.
TEST(SystemDictionary, NameEnabledBeforeANoun) {
    const SaysCase cases[] = {
        {"UTF-8 will only work if the document was saved by a Unicode enabled version of Word.",
         "Unicodeに対応したバージョンで保存された場合", "有効にされた"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What a thing may be, after a modal and be, when it is an act ("a solution could be to
// compile ...") is that act (コンパイルすることかもしれません), not a purpose.
TEST(SystemDictionary, ModalBeAnAct) {
    const SaysCase cases[] = {
        {"A solution could be to compile all C libraries with -fexceptions.",
         "コンパイルすることかもしれません", "ために"},
        {"One option would be to use the flag.", "フラグを使うことでしょう", "ために"},
        {"The solution is to compile all libraries.", "コンパイルすることです"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Things kept in sync are kept agreeing with each other (同期して保持), not a verb of
// synchronising left after the clause.
TEST(SystemDictionary, KeptInSync) {
    const SaysCase cases[] = {
        {"Keep the two files in sync.", "2つのファイルを同期して保持してください"},
        {"The tool keeps the entries in sync on all Debian systems.", "項目を同期して保持します",
         "保持しますで"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// The account named nobody ("as user nobody", "the nobody user") is a name kept as written;
// nobody standing alone is still no one (誰も…ない).
TEST(SystemDictionary, TheUserNamedNobody) {
    const SaysCase cases[] = {
        {"Root access from the client is performed as user nobody on the server.",
         "ユーザーnobodyとして行われます", "誰"},
        {"It runs as the nobody user.", "nobodyユーザーとして"},
        {"Nobody knows the answer.", "誰も答えを知りません"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A clause with no relative word whose subject opens with "a" ("each dependency a package
// has") describes the noun before it (パッケージが持つ各依存関係); the second object of a
// verb of giving is no such clause ("sends the process a signal").
TEST(SystemDictionary, ContactClauseWithAnIndefiniteSubject) {
    const SaysCase cases[] = {
        {"It shows a listing of each dependency a package has.",
         "パッケージが持つ各依存関係の一覧を表示します"},
        {"It lists each file a user opens.", "ユーザーが開く各ファイルを一覧表示します"},
        {"It sends the process a signal.", "プロセスにシグナルを送ります"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An adjective before "other" and its noun ("all the possible other packages") stays in one
// phrase (すべての可能な他のパッケージ).
TEST(SystemDictionary, AdjectiveBeforeOther) {
    const SaysCase cases[] = {
        {"It lists all the possible other packages.",
         "すべての可能な他のパッケージを一覧表示します"},
        {"It lists the only other mechanism.", "唯一の他の仕組み"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What a thing is like, after a comma ("a file transfer program, similar to ftp(1)"),
// describes it as the phrase without the comma does (ftp(1)に似ているファイル転送プログラム).
TEST(SystemDictionary, SimilarAfterAComma) {
    const SaysCase cases[] = {
        {"sftp is a file transfer program, similar to ftp(1).",
         "sftpはftp(1)に似ているファイル転送プログラムです", "似たftp"},
        {"It uses a format, similar to gzip, for the archive.", "gzipに似ている形式を使います"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Access or control given to those named by a plural noun, alone or closing an "of" phrase,
// is what they are given (ユーザーの集合にドライブへのアクセス), never a compound of the two
// nouns (ユーザーアクセス).
TEST(SystemDictionary, AccessGivenToAGroupOfUsers) {
    const PoliteCase cases[] = {
        {"The group gives a set of users access to the drive.",
         "グループは、ユーザーの集合にドライブへのアクセスを許可します。"},
        {"The option gives a group of users access to the file.",
         "オプションは、ユーザーのグループにファイルへのアクセスを許可します。"},
        {"The option gives users access to the file.",
         "オプションはユーザーにファイルへのアクセスを許可します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What a thing applies only or also to, it is applied to (通常ファイルにのみ適用されます), as
// with "applies to"; never an act it carries out (適用します).
TEST(SystemDictionary, WhatAThingAppliesOnlyOrAlsoTo) {
    const PoliteCase cases[] = {
        {"This option applies only to regular files.",
         "このオプションは通常ファイルにのみ適用されます。"},
        {"The limit applies also to directories.", "制限はディレクトリにも適用されます。"},
        {"If the option applies only to regular files, the program stops.",
         "オプションが通常ファイルにのみ適用される場合、プログラムは停止します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Where one logs in is where one enters (システムにログインします), never an object logged.
TEST(SystemDictionary, WhereOneLogsIn) {
    const PoliteCase cases[] = {
        {"The user can log into the system.", "ユーザーはシステムにログインできます。"},
        {"Users who log into the system are recorded.",
         "システムにログインするユーザーは記録されます。"},
        {"Log in to the server.", "サーバーにログインしてください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A thing that may or can be in any order, form or place is free to be in whichever (どの
// 順序でもかまいません, どのディレクトリにあってもかまいません), no guess that it is; a
// denied one and one in a place named keep the modal's own sense.
TEST(SystemDictionary, AThingThatMayBeInAnyOrder) {
    const PoliteCase cases[] = {
        {"Flags may be in any order.", "フラグはどの順序でもかまいません。"},
        {"The options can be in any order.", "オプションはどの順序でもかまいません。"},
        {"The file may be in any format.", "ファイルはどの形式でもかまいません。"},
        {"The file can be in any directory.",
         "ファイルはどのディレクトリにあってもかまいません。"},
        {"The file may be in the directory.", "ファイルはディレクトリにあるかもしれません。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A request's infinitive says what is asked for (ファイルをコピーする要求), in a subject or an
// object; its to is no preposition before a verb that is a noun too (要求にコピーする).
TEST(SystemDictionary, WhatARequestAsksFor) {
    const PoliteCase cases[] = {
        {"Requests to copy the file are ignored.", "ファイルをコピーする要求は無視されます。"},
        {"The request to make the file was denied.", "ファイルを作る要求は拒否されました。"},
        {"The program ignores requests to copy the file.",
         "プログラムはファイルをコピーする要求を無視します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What a thing causes to be restricted or disabled is done to it (項目が制限されます, ファイル
// が無効になります), no state it is made to be in (制限されているようにします).
TEST(SystemDictionary, WhatIsCausedToBeRestricted) {
    const PoliteCase cases[] = {
        {"The option causes the entries to be restricted to the boot.",
         "オプションにより、項目がブートに制限されます。"},
        {"The option causes the files to be disabled.",
         "オプションにより、ファイルが無効になります。"},
        {"Specifying the path causes the entries to be restricted.",
         "パスを指定すると、項目が制限されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A verb whose sense goes with its object finds it in any of the joined nouns, not only the
// first ("windows or programs are started": 起動される), and a program's process starts up.
TEST(SystemDictionary, VerbSenseFromAJoinedNoun) {
    const SaysCase cases[] = {
        {"All other windows or programs are started as children of the agent.",
         "プログラムは、エージェントの子として起動されます", "開始"},
        {"It is used to create and start a transient .service or .scope unit.",
         "ユニットを作成し、起動する", "開始"},
        {"Only the path, socket, or timer unit is started immediately.", "すぐに起動されます",
         "開始"},
        {"The new process starts in the background.", "起動します", "開始"},
        {"The session starts at login.", "開始します", "起動"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A switch set on or off is in the state it came to, whether "this" turns it on, the thing
// has it set, or it is named with the state after it (有効になります, 有効になっている状態で);
// what a person named does to it stays done (管理者によって有効にされています), and "no" still
// denies the state.
TEST(SystemDictionary, SwitchComesToItsState) {
    const SaysCase cases[] = {
        {"This disables the cache.", "キャッシュが無効になります", "無効にされ"},
        {"This turns off the cache.", "キャッシュがオフになります", "オフにされ"},
        {"It does not have the bit enabled.", "ビットが有効になっていません", "有効にされ"},
        {"Run the program with no debug flag enabled.",
         "デバッグフラグが有効になっていない状態で"},
        {"The cache was built with the option disabled.", "オプションが無効になっている状態で"},
        {"The feature is turned off by the administrator.", "管理者によってオフにされ"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "during" joined acts, or an act described, is while they go on (インストールまたはブート中に);
// a span of one's own keeps の間に.
TEST(SystemDictionary, DuringJoinedActs) {
    const SaysCase cases[] = {
        {"The ID is set during installation or boot.", "インストールまたはブート中に",
         "の間に"},
        {"The file is read-only during early boot.", "ブート中に", "の間に"},
        {"Requests may be in progress during a download or upload.",
         "ダウンロードまたはアップロード中に", "の間に"},
        {"Debug the behavior during its first pre-configuration.", "の間に"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A thing the text itself describes above, here or later is described by the text's own act
// (上で説明した信頼の連鎖, 後で説明するファイル); one described by someone named, or said in its
// own clause, keeps the passive.
TEST(SystemDictionary, DescribedElsewhereInTheText) {
    const SaysCase cases[] = {
        {"The chain of trust described above is broken.", "上で説明した信頼", "説明された"},
        {"Follow the first two steps outlined above.", "上で説明した最初の", "説明された"},
        {"It supersedes the version described here.", "ここで説明するバージョン", "説明される"},
        {"It overrides the file described later.", "後で説明するファイル", "説明される"},
        {"The options are described below.", "以下で説明されています"},
        {"It reads the file described by the user.", "ユーザーによって説明される"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// After a time or condition closing the clause, "and" and a verb in the main verb's own form
// is the subject's next act, not a second verb of the subordinate clause; an only before it
// limits a condition of its own (…待ってから終了します; …確認し、…場合にのみ戻ります).
TEST(SystemDictionary, NextActAfterAClosingTimeOrCondition) {
    const PoliteCase cases[] = {
        {"The tool will wait until the file is removed and then exit.",
         "ツールは、ファイルが削除されるまで待ってから終了します。"},
        {"The program checks the file if it exists and only returns if it is empty.",
         "それが存在する場合、プログラムは、ファイルを確認し、それが空の場合にのみ戻ります。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "A and then B" of one subject: B is done once A is, said with から after A's te form
// (展開してから再圧縮します); a passive, steps counted from a "first" and a step with its own
// "after that" keep their words (削除され、その後…; まず…し、次に…; その後に).
TEST(SystemDictionary, StepDoneOnceTheFirstIsDone) {
    const PoliteCase cases[] = {
        {"You need to decompress the .lzma files and then recompress to the .xz format.",
         ".lzmaファイルを展開してから.xz形式に再圧縮する必要があります。"},
        {"It reads the file and then closes it.", "ファイルを読み込んでから閉じます。"},
        {"hardlink first creates a tree and then compares the files.",
         "hardlinkはまずツリーを作成し、次にファイルを比較します。"},
        {"The files are stashed and then cleaned up.",
         "ファイルは退避され、その後クリーンアップされます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What goes on until something happens is said of its topic first, whatever the clause of
// until holds (flockは、ロックが利用できるまで待ちます), after a condition said first too.
TEST(SystemDictionary, TopicBeforeAClosingUntil) {
    const PoliteCase cases[] = {
        {"flock waits until the lock is available.", "flockは、ロックが利用できるまで待ちます。"},
        {"If the lock cannot be acquired, flock waits until the lock is available.",
         "ロックが取得できない場合、flockは、ロックが利用できるまで待ちます。"},
        {"logsave will accumulate the output in memory until it can be written out.",
         "logsaveは、それが書き出せるまでメモリで出力を溜まります。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "whenever" of what a thing holds or how it stands against another is had each time it
// holds (含まれているときは常に, 異なるときは常に); of an event, each time it happens (たびに).
TEST(SystemDictionary, WheneverOfAStateHeld) {
    const PoliteCase cases[] = {
        {"Whenever the file contains a null byte, the program stops.",
         "ファイルにヌルバイトが含まれているときは常に、プログラムは停止します。"},
        {"Whenever the file changes, the program stops.",
         "ファイルが変わるたびに、プログラムは停止します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Outside a subject, a base form that is also a noun after a singular noun, before no object
// of its own, is the compound's head ("garbage output", ゴミの出力); a past participle
// before its phrase still describes the noun ("with the buffer size set to 1").
TEST(SystemDictionary, BaseFormAfterASingularNounOutsideTheSubject) {
    const SaysCase cases[] = {
        {"The program produces garbage output when it runs.",
         "実行するときにゴミの出力を生成します"},
        {"Memcheck is reporting errors in library code that you cannot change.",
         "変更できないライブラリコードのエラーを報告しています"},
        {"ldd invokes the linker with the buffer size set to 1.",
         "1に設定されたバッファサイズ"},
        {"The program produces JSON output when it runs.", "実行するときにJSON出力を生成します"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An -ing phrase after the subject's noun describes it when the sentence's verb follows,
// after "people" too, past an adverb before the verb or a name in quotes in the phrase
// (chroot jailを使う人, 「..」要素を含む名前).
TEST(SystemDictionary, IngPhraseDescribingTheSubject) {
    const SaysCase cases[] = {
        {"People running programs need a script.", "プログラムを実行する人はスクリプトが必要です"},
        {"Most people using chroot jails just need a one-line script.",
         "chroot jailを使うほとんどの人は"},
        {"Names containing '..' components are skipped.", "」コンポーネントを含む名前はスキップ"},
        {"Files containing \"foo\" are skipped.", "」を含むファイルはスキップされます"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An acronym in brackets after a noun, before the noun that ends the compound, stays inside
// the compound (プロセス間通信（IPC）オブジェクトを削除します); one closing the phrase stays
// after it.
TEST(SystemDictionary, AcronymInBracketsInsideACompound) {
    const SaysCase cases[] = {
        {"The tool removes inter-process communication (IPC) objects from the system.",
         "プロセス間通信（IPC）オブジェクトを削除します"},
        {"The tool removes shared memory (SHM) segments.", "共有メモリ（SHM）セグメントを削除"},
        {"This is useful for solid-state drives (SSDs) and thin storage.",
         "ソリッドステートドライブ（SSD）と"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A possessive written after an abbreviation's period ("Unicode, Inc.'s consent", with either
// apostrophe) is the company's, said before its noun (Unicode, Inc.の事前の書面による同意).
TEST(SystemDictionary, PossessiveAfterAnAbbreviation) {
    const SaysCase cases[] = {
        {"The user may not assign it without Unicode, Inc.\u2019s prior written consent.",
         "Unicode, Inc.の事前の書面による同意なしに", "\u2019s"},
        {"The user may not assign it without Unicode, Inc.'s prior written consent.",
         "Unicode, Inc.の事前の書面による同意なしに", "'s"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Outside a subject, after bare singular nouns, a plural before a phrase is the compound's
// head, no verb (リリース名をパッケージに書きます).
TEST(SystemDictionary, PluralAfterSeveralBareNouns) {
    const SaysCase cases[] = {
        {"The tool writes development release names into packages.",
         "リリース名をパッケージに書きます"},
        {"This avoids having to hard-code current development release names into packages.",
         "リリース名をハードコードする必要"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// In a clause of condition or time, an -ing phrase with a bare object after the subject's
// noun describes it, and the clause keeps its own be and verb (スペースを含むファイルが
// 見つかった場合は).
TEST(SystemDictionary, IngPhraseWithABareObjectInAConditionsSubject) {
    const SaysCase cases[] = {
        {"If files containing spaces are found, they are skipped.",
         "スペースを含むファイルが見つかった場合は"},
        {"When files containing spaces are found, they are skipped.",
         "スペースを含むファイルが見つかると"},
        {"If names containing '..' components are skipped, nothing happens.",
         "」コンポーネントを含む名前がスキップされた場合は"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// After a plural subject noun, an -ing word that is also a noun, before a bare object and the
// sentence's verb, starts a phrase describing the noun (標準入力を読み込むツール), no
// compound; a base form right after a plural is that verb ("log files need space").
TEST(SystemDictionary, IngWordThatIsANounBeforeABareObject) {
    const SaysCase cases[] = {
        {"Tools reading standard input must stop.", "標準入力を読み込むツールは停止しなければ"},
        {"Tools reading standard input are listed.", "標準入力を読み込むツールは一覧表示されます"},
        {"Programs writing log files need space.", "ログファイルを書き込むプログラムは"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// The participle of a subject's noun takes both items of its object joined by and/or; the
// verb after them is the subject's (機能またはこのソフトウェアの使用に言及するすべての広告資料).
TEST(SystemDictionary, SubjectsParticipleTakesBothItemsOfItsObject) {
    const SaysCase cases[] = {
        {"All advertising materials mentioning features or use of this software must display "
         "the following acknowledgment.",
         "機能またはこのソフトウェアの使用に言及するすべての広告資料は"},
        {"Files containing spaces and tabs are skipped.", "スペースとタブを含むファイルは"},
        {"The tool skips files containing spaces and tabs.", "スペースとタブを含むファイルを"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// In a subject, a base form that is also a noun before an aside that adds to it ("The default
// output, as well as ...") is the compound's head, no verb (デフォルトの出力).
TEST(SystemDictionary, CompoundBeforeAnAddingAside) {
    const SaysCase cases[] = {
        {"The default output, as well as the default output from other options, is subject to "
         "change.",
         "デフォルトの出力", "出力します"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An adjective joined by and/or to a hyphenated word no dictionary knows that ends as an
// adjective does ("broken or non-buildable commits") describes the noun with it, no verbs.
TEST(SystemDictionary, AdjectiveJoinedToAnUnknownHyphenatedAdjective) {
    const SaysCase cases[] = {
        {"The branch contained broken or non-buildable commits.",
         "壊れたまたは非ビルド可能なコミットが含まれていました"},
        {"The branch contained old or non-buildable commits.",
         "古いまたは非ビルド可能なコミット"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A clause of until, before or after whose subject is this or that and whose verb is in the
// perfect is a clause, not a phrase (それが起こるまで); before until and before what has then
// happened is said in the present (削除されるまで), never the past (削除されたまで).
TEST(SystemDictionary, PerfectClauseOfUntilOrBefore) {
    const SaysCase cases[] = {
        {"The tool will not return until that has happened.", "それが起こるまで",
         "起こりました"},
        {"Restart the service after this has been done.", "これが行われた後", "行われました"},
        {"The tool waits until the file has been removed.", "ファイルが削除されるまで",
         "削除されたまで"},
        {"Back up the file before it has been changed.", "変更される前に", "変更された前"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A pronoun of any or every thing with its place before the verb opens a clause after as,
// when or if (システムのすべてが…置かれるので), not a phrase of as or when.
TEST(SystemDictionary, AnyThingWithItsPlaceOpensAClause) {
    const SaysCase cases[] = {
        {"The state saves power as everything in the system is put into a low-power state.",
         "システムのすべてが低電力の状態に置かれるので", "すべてとして"},
        {"The tool exits when everything in the queue is processed.", "キューのすべてが処理",
         "いつ"},
        {"If anything in the file changes, the tool reloads it.", "ファイルの何かが", "何かファイル"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A clause without its relative pronoun whose preposition is left at the end describes the
// noun before it (ファイルが存在するディレクトリ), not a new statement (存在しますで).
TEST(SystemDictionary, ContactRelativeWithItsPrepositionAtTheEnd) {
    const SaysCase cases[] = {
        {"This is the directory the file resides in.", "ファイルが存在するディレクトリです",
         "ますで"},
        {"The tool removes the directory the file lives in.", "ファイルが住んでいるディレクトリを",
         "ますで"},
        {"The tool keeps the options systemd-run is invoked with.",
         "systemd-runが呼び出されるオプションを保持します", "ますと"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An option given or things there are or are not, opening the sentence, are said first, before
// a condition that closes the sentence (--color=autoを指定すると、…場合にのみ), not after it.
TEST(SystemDictionary, WithOpenerBeforeAClosingCondition) {
    const SaysCase cases[] = {
        {"With --color=auto, ls emits color codes only when standard output is connected to a "
         "terminal.",
         "--color=autoを指定すると、lsは、標準出力が", "場合にのみ、--color"},
        {"With -p, the file is created if it does not exist.", "-pを指定すると、存在しない場合",
         "場合は、-p"},
        {"With no arguments, the tool prints help if the terminal is wide.",
         "引数がない場合は、端末が広い場合", "場合、引数"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A subject whose noun has its number after it ("the licence version 2", "Debian 12") opens
// a clause after if, when or "please note that" (バージョン2が古い場合は, …ことに注意して
// ください), not a formula or words said one by one.
TEST(SystemDictionary, SubjectWithANumberAfterItsNoun) {
    const SaysCase cases[] = {
        {"If the license version 2 is old, upgrade.", "ライセンスのバージョン2が古い場合は",
         "もし"},
        {"The tool fails when Debian 12 is used.", "Debian 12が使われるとき", "いつ"},
        {"Please note that the General Public License version 2 does not permit this.",
         "許可しないことに注意してください", "なお"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An adverb and its comma after "Note that" open the noted clause (この場合、…ことに注意して
// ください); the notice is not split around it (この場合なお、).
TEST(SystemDictionary, NoteThatWithAnAdverbAndItsComma) {
    const SaysCase cases[] = {
        {"Note that in this case, the file is removed.",
         "この場合、ファイルは削除されることに注意してください", "なお"},
        {"Note that by default, the file is removed.",
         "デフォルトでは、ファイルは削除されることに注意してください", "なお"},
        {"Note that in most cases, the file is removed if it is empty.",
         "削除されることに注意してください", "なお"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An act after "and then" that closes a time or condition is the next act of the sentence's
// subject (ソケットが作成されるまで、ツールは待ち、その後それに接続します), not part of the time
// or condition (作成され、その後それに接続するまで), nor a new statement (見ますと).
TEST(SystemDictionary, AndThenAfterAClosingTimeOrCondition) {
    const SaysCase cases[] = {
        {"The tool waits until the socket is created and then connects to it.",
         "ツールは、ソケットが作成されるまで待ってからそれに接続します", "接続するまで"},
        {"The tool reads the file if it exists and then prints its contents.",
         "ツールはファイルを読み込んでから内容を出力します", "出力する場合"},
        {"The tool will watch the file system until the socket is created and then connect to "
         "it.",
         "ファイルシステムを見てからそれに接続します", "ますと"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "one" joined to a number by or/and is the number (0または1, 1または2), never a person (人).
TEST(SystemDictionary, OneJoinedToANumberIsTheNumber) {
    const SaysCase cases[] = {
        {"The value is zero or one.", "0または1", "人"},
        {"Set the value to one or two.", "1または2", "人"},
        {"Exit with zero or one.", "0または1で", "人"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A comma right after "Note that" leaves the clause noted (…ことに注意してください), not a
// formula said first (なお、).
TEST(SystemDictionary, NoteThatAndItsComma) {
    const SaysCase cases[] = {
        {"Note that, depending on the implementation, the directory of the caller may change.",
         "実装によっては、呼び出し元のディレクトリは変わることがあることに注意してください",
         "なお"},
        {"Note that, if the file is missing, it is created.", "作成されることに注意してください",
         "なお"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "Please note that" notes a clause the quick look does not recognise, as "Note that" does
// (LLDP=は…ことに注意してください), rather than say it as a formula (なお、).
TEST(SystemDictionary, PleaseNoteThatAsNoteThat) {
    const SaysCase cases[] = {
        {"Please note that LLDP= must be turned on for the interface.",
         "有効にされなければならないことに注意してください", "なお"},
        {"Note that LLDP= must be turned on for the interface.",
         "有効にされなければならないことに注意してください", "なお"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "Solely" before the phrase it limits says only that phrase holds (法律にのみ, 裁判所でのみ),
// never that the thing acts alone; before an adjective it keeps its own sense (単独で).
TEST(SystemDictionary, SolelyBeforeAPhrase) {
    const SaysCase cases[] = {
        {"This Agreement is governed solely by the laws of the State of California.",
         "カリフォルニア州の法律にのみ準拠します", "単独"},
        {"The disputes shall be resolved solely in the courts.", "裁判所でのみ解決", "単独"},
        {"The file is used solely for testing.", "テストにのみ使われます", "単独"},
        {"You are solely responsible for the results.", "単独で責任を負います"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "Only" before an adverb, an adjective or participle and a plural noun limits the whole
// phrase (自動的に生成されたシートだけ), in a subject and in an object; it is never "the only".
TEST(SystemDictionary, OnlyBeforeAnAdverbAndParticiple) {
    const SaysCase cases[] = {
        {"After this call, only automatically generated seats will remain.",
         "自動的に生成されたシートだけが残ります", "唯一"},
        {"Only fully qualified names are shown.", "完全に修飾された名前だけが表示されます",
         "唯一"},
        {"It removes only automatically generated seats.", "自動的に生成されたシートだけを削除",
         "唯一"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What a thing must not be is forbidden with the copula's であって (絶対名であってはなりません,
// 空であってはいけません); a bare では before はならない is no Japanese.
TEST(SystemDictionary, MustNotBeANounOrAdjective) {
    const SaysCase cases[] = {
        {"With this option, TEMPLATE must not be an absolute name.", "絶対名であっては",
         "絶対名では"},
        {"The value must not be a directory.", "ディレクトリであってはなりません"},
        {"The name must not be empty.", "空であっては"},
        // (an adjective of its own ending keeps its て: 大きくてはいけません)
        {"The value must not be larger than 10.", "大きくては"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What should not be taken for another thing is a warning to the reader, the thing as what
// is confused (これを、…と混同しないでください); what this should (not) have done to it is
// said actively, as for a noun (これは削除するべきではありません).
TEST(SystemDictionary, PassiveDutyOfAThingPointedAt) {
    const SaysCase cases[] = {
        {"This should not be confused with the Origin of a distribution.",
         "これを、ディストリビューションの元と混同しないでください。"},
        {"This option should not be confused with the --force option.",
         "このオプションを、--forceオプションと混同しないでください。"},
        {"This should not be removed.", "これは削除するべきではありません。"},
        {"These should be kept.", "これらは保管するべきです。"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An adverb before a participle and its noun describes the noun (まれに使われたオプション),
// whether it says how often and whether the phrase is the subject or the object; it never
// becomes how often the sentence's own verb is done.
TEST(SystemDictionary, AdverbBeforeAParticipleAndItsNoun) {
    const SaysCase cases[] = {
        {"Rarely used options are listed at the end.", "まれに使われたオプションは",
         "終わりにまれに"},
        {"Frequently used commands are cached.", "頻繁に使われたコマンドはキャッシュされます"},
        {"It lists newly created files.", "新しく作成されたファイルを一覧表示します"},
        {"It lists rarely used options.", "まれに使われたオプションを一覧表示します"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "Not necessarily" before two or more qualities denies only that they must hold: each is
// said affirmed before とは限りません, as a statement or as what is noted; one quality alone
// keeps its own denial (必ずしも一意ではありません).
TEST(SystemDictionary, NotNecessarilyBeforeSeveralQualities) {
    const SaysCase cases[] = {
        {"A package is not necessarily installable or installed.",
         "パッケージは必ずしもインストール可能またはインストールされているとは限りません。"},
        {"The value is not necessarily unique or stable.",
         "必ずしも一意または安定しているとは限りません", "安定していません"},
        {"Note that a package is not necessarily installable or installed.",
         "必ずしもインストール可能またはインストールされているとは限らないことに"},
        {"The value is not necessarily unique.", "必ずしも一意ではありません"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "Just" after a verb and before a count limits the count as only does (数秒だけ), never
// "merely" (単に).
TEST(SystemDictionary, JustBeforeACount) {
    const SaysCase cases[] = {
        {"It takes just a few seconds.", "数秒だけかかります", "単に"},
        {"It takes just one second.", "1秒だけかかります", "単に"},
        {"It changes just a few files.", "いくつかのファイルだけを変更します", "単に"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "Either" between a modal and its be offers the two things the be names, as it does after
// the be (AまたはBのどちらか); an "all" there is said of each thing the subject names (すべて).
TEST(SystemDictionary, EitherOrAllBetweenAModalAndItsBe) {
    const SaysCase cases[] = {
        {"The value can either be a number or a name.",
         "値は数または名前のどちらかにすることができます。"},
        {"The target may either be a directory or a symbolic link.",
         "ディレクトリまたはシンボリックリンクのどちらか", "できる"},
        {"These values should all be positive.", "これらの値はすべて正であるべきです。"},
        {"The conditions should either all be the same family or be only inet.", "すべて同じ",
         "すべての"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Two acts one can do are listed with たり and one できる after the second, whatever verb
// the second is (削除したりできます), never with the second's own potential (削除できたり).
TEST(SystemDictionary, TwoActsOneCanDoListedWithTari) {
    const SaysCase cases[] = {
        {"You can copy the file or delete it.", "ファイルをコピーしたり、削除したりできます。",
         "できたり"},
        {"You can copy the file or move the key.", "キーを移動したりできます。", "できたり"},
        {"You can print the files or read them with any editor.",
         "ファイルを出力したり、任意のエディターで読んだりできます。"},
        {"You can move the key.", "キーを移動できます。"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "Either" after a modal that two acts share offers one act or the other: the first is said
// plain before か (含まれるか、…), a state with である (空であるか), never joined by または.
TEST(SystemDictionary, EitherAfterAModalTwoActs) {
    const SaysCase cases[] = {
        {"The values must either be empty or be valid numbers.",
         "値は空であるか、有効な数でなければなりません。"},
        {"The value must either be valid or be empty.", "有効であるか、空でなければ", "有効な"},
        {"The source code must either be included in the distribution or be available for a "
         "fee, and must be freely redistributable.",
         "配布に含まれるか、有料で利用できなければならず、自由に再配布可能でなければなりません",
         "または"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A participle after be with "first" or "last" closing the clause is what is done, and when
// in the order of things (最初に表示されます), as a statement and under a subordinator.
TEST(SystemDictionary, PassiveDoneFirstOrLast) {
    const SaysCase cases[] = {
        {"The newest entries are displayed first.", "最新の項目は最初に表示されます。"},
        {"Reverse output so that the newest entries are displayed first.",
         "最新の項目が最初に表示されるように、出力を逆順にします。"},
        {"These tests are less reliable, so they are performed last.", "最後に行われます。",
         "最後です"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "Either" before a list of three or more offers one of them (のいずれか), whether the list
// is an object or what a modal's be names; of two it stays のどちらか.
TEST(SystemDictionary, EitherBeforeAListOfThree) {
    const SaysCase cases[] = {
        {"Copy either the file, the key or the window.",
         "ファイル、キー、またはウィンドウのいずれかをコピーしてください。"},
        {"This can either be a file, a directory or a link.",
         "ファイル、ディレクトリ、またはリンクのいずれかにすることができます。"},
        {"Copy either the file or the key.", "ファイルまたはキーのどちらかをコピーしてください。"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A phrase of an act opening the sentence ends at its comma: the subject and verb after it
// are the main clause, never a noun named again (プログラム終了であるファイル).
TEST(SystemDictionary, OpeningActPhraseEndsAtItsComma) {
    const SaysCase cases[] = {
        {"After reading the file, the program exits.",
         "ファイルを読み込んだ後、プログラムは終了します。"},
        {"Before reading the file, the program waits.",
         "ファイルを読み込む前に、プログラムは待ちます。"},
        {"When reading the file, the program waits.", "プログラムは待ちます。", "である"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Words of networking and manuals the general dictionaries lack or give another sense of:
// a server waits on its port (待ち受ける, never 聞く), a listening socket is リッスン中, what
// is labeled has a label put on it, a painful task is a bother (面倒), and a mark in a name
// or a value is a loanword, never the gospel or a symbol.
TEST(SystemDictionary, WordsOfSocketsAndLabels) {
    const SaysCase cases[] = {
        {"The server listens on port 80.", "ポート80で待ち受けます", "聞"},
        {"It lists non-listening sockets.", "リッスン中ではないソケット", "聴取"},
        {"Sockets are labeled with the context of the process.", "ラベル付けされます",
         "labeled"},
        {"Parsing the file is painful.", "面倒です", "痛"},
        {"It uses the Unicode Word Mark.", "ワードマーク", "マルコ"},
        {"Each key is a mark value.", "マーク値", "記号"},
        {"Setting the domainname has no effect.", "ドメイン名", "domainname"},
        {"It changes only undetectable files.", "検出できない", "undetectable"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "For now" says how long a state is kept, until something changes it (当面は), wherever it
// stands in the sentence.
TEST(SystemDictionary, ForNowIsForTheTimeBeing) {
    const SaysCase cases[] = {
        {"For now, the option should be set.", "当面は", "今のところ"},
        {"Updates are disabled for now.", "当面は", "今のところ"},
        {"For now the tool should not be used.", "当面は", "今のところ"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "Across" in manuals spans a range of times or things (再起動をまたいで), never crossing a
// place on foot (横切って).
TEST(SystemDictionary, AcrossSpansARange) {
    const SaysCase cases[] = {
        {"Device names change across reboots.", "再起動をまたいで変わります", "横切"},
        {"The format is stable across releases.", "リリースをまたいで安定しています", "横切"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A user or process without privileges is one that has none (特権のない), and an absolute
// path keeps the compound of paths (絶対ファイルパス), never 絶対的な.
TEST(SystemDictionary, UnprivilegedAndAbsolute) {
    const SaysCase cases[] = {
        {"Unprivileged users can read the file.", "特権のないユーザー", "非特権"},
        {"Non-privileged users can run the tool.", "特権のないユーザー", "非特権"},
        {"Specify an absolute file path.", "絶対ファイルパス", "絶対的"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A switch turned off is in the state it has come to, as one turned on is (無効になって
// います, like 有効になっています); "now" says it came to be so once (無効になりました).
TEST(SystemDictionary, DisabledIsTheStateASwitchIsIn) {
    const SaysCase cases[] = {
        {"The feature is disabled by default.", "デフォルトでは無効になっています", "無効です"},
        {"Updates are disabled in chroots.", "chrootsで無効になっています", "無効です"},
        {"If the option is disabled, nothing happens.", "オプションが無効になっている場合"},
        {"The option is now disabled.", "オプションは無効になりました", "なるように"},
        {"The option is now enabled.", "オプションは有効になりました", "なるように"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Files listed on or in a command line are the ones given there (指定された), never shown
// in a list; terse text is brief (簡潔な).
TEST(SystemDictionary, ListedOnACommandLineAndTerse) {
    const SaysCase cases[] = {
        {"It processes the files listed in a command line.", "コマンドラインで指定されたファイル",
         "一覧表示"},
        {"It processes the files listed on the command line.",
         "コマンドラインで指定されたファイル", "一覧表示"},
        {"Show terse status information.", "簡潔な", "簡明"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "Others" a thing is given to or done for are other people (他の人に提供); opening the
// sentence before its verb they are the rest (その他は); after a count they stay other
// things (多くの他のもの).
TEST(SystemDictionary, OthersByTheirPlace) {
    const SaysCase cases[] = {
        {"The files may be given to others.", "他の人に", "他のもの"},
        {"Others are provided for convenience.", "その他は", "他のもの"},
        {"It is used by GNOME and many others.", "多くの他のもの", "他の人"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A participle after be with "first" closing the clause is a passive done first (最初に
// 作成されます), never the participle and "first" as two qualities (作成して最初です).
TEST(SystemDictionary, PassiveDoneFirst) {
    const SaysCase cases[] = {
        {"The file is created first.", "ファイルは最初に作成されます。", "最初です"},
        {"The file must be removed first.", "最初に削除しなければなりません", "最初で"},
        {"Reverse output so that the newest entries are displayed first.",
         "最新の項目が最初に表示されるように", "最初だ"},
        {"The file is removed first, then the directory.", "最初に削除され", "最初であり"},
        {"They are less reliable, so they are performed last.", "最後に行われます", "最後です"},
        {"The file is created here.", "ここで作成されます", "ここです"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A word of time after a created thing says when it is created (後で作成されます), never a
// state it is created in (以降の状態で); a true state keeps it (空の状態で作成されます).
TEST(SystemDictionary, CreatedLaterIsNoState) {
    const SaysCase cases[] = {
        {"The file is created later.", "後で作成されます", "状態で"},
        {"The link is created later by the installer.", "後でインストーラーによって作成されます",
         "状態で"},
        {"The file is created empty.", "空の状態で作成されます"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "Too" closing a passive right after its verb adds the subject (ファイルも削除されます), as
// "also" does; after a phrase it stays that phrase's (ファイルにも保存されます).
TEST(SystemDictionary, TooAfterAPassive) {
    const SaysCase cases[] = {
        {"The directory is removed too.", "ディレクトリも削除されます。", "はも"},
        {"The option is supported too.", "オプションもサポートされています。", "はも"},
        {"The status is stored in the file too.", "ファイルにも保存されて", "ステータスも"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An act that brings about a change in a thing is its condition, and the thing changes: said
// of it, also when the change only may come (検索パスが上書きされます, 速度が向上することが
// あります); "this" with a modal of chance keeps itself as the subject.
TEST(SystemDictionary, WhatAnActMayBringAbout) {
    const PoliteCase cases[] = {
        {"Supplying the path will override the search path.",
         "パスを提供すると、検索パスが上書きされます。"},
        {"Installing the package upgrades the other packages.",
         "パッケージをインストールすると、他のパッケージがアップグレードされます。"},
        {"Increasing this may improve the speed.",
         "これを増やすと、速度が向上することがあります。"},
        {"Removing the file might delete the cache.",
         "ファイルを削除すると、キャッシュが削除されることがあります。"},
        {"This may remove the file.", "これはファイルを削除することがあります。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// The reader a licence or a right is granted to is its holder and is said (あなたに…を付与
// します); a right denied is denied to the reader next to the denial (…権利をあなたに付与
// しません). A reader sent something still goes unsaid.
TEST(SystemDictionary, TheReaderARightIsGrantedTo) {
    const PoliteCase cases[] = {
        {"Each Contributor grants you a license to use the software.",
         "各コントリビューターはあなたにソフトウェアを使用するライセンスを付与します。"},
        {"This license does not grant you the right to use any trademark.",
         "このライセンスは、いかなる商標も使用する権利をあなたに付与しません。"},
        {"We will send you an invoice next week.", "来週請求書を送ります。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What a thing influences or affects is what it bears on, に (操作に影響します), and the noun
// stays a noun (オプションの影響).
TEST(SystemDictionary, WhatAThingInfluences) {
    const PoliteCase cases[] = {
        {"Various environment variables influence the operation of the dynamic linker.",
         "さまざまな環境変数は動的リンカーの操作に影響します。"},
        {"Each command has an exit status that can influence the behaviour of other commands.",
         "各コマンドには、他のコマンドの動作に影響できる終了ステータスがあります。"},
        {"The variables affect the operation.", "変数は操作に影響します。"},
        {"The influence of the option is small.", "オプションの影響は小さいです。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What a thing ensures is an outcome to come (呼び出されることを保証します), unless it is left
// in a state (インストールされていること); what is checked or made sure of is a state already
// there (接続されていることを確認してください).
TEST(SystemDictionary, AnOutcomeEnsuredAndAStateChecked) {
    const PoliteCase cases[] = {
        {"These calls will ensure that the scripts are called at the appropriate times.",
         "これらの呼び出しはスクリプトが適切なタイミングで呼び出されることを保証します。"},
        {"Ensure that an entered PIN is cleared from memory.",
         "入力されたPINがメモリからクリアされることを確認してください。"},
        {"The caller must ensure that the file is installed.",
         "呼び出し元はファイルがインストールされていることを保証しなければなりません。"},
        {"Make sure that the cable is connected.",
         "ケーブルが接続されていることを確認してください。"},
        {"Check that the file is installed.", "ファイルがインストールされていることを確認してください。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Where a setting or a shown text ends up takes に (ディレクトリに設定されている, さまざまな場所に
// 表示されます); the way it is shown or the file it is set in keeps で.
TEST(SystemDictionary, WhereASettingOrATextEndsUp) {
    const PoliteCase cases[] = {
        {"If the attribute is set on an existing directory, it is inherited.",
         "属性が既存のディレクトリに設定されている場合は、継承されます。"},
        {"This information is shown in various places.", "この情報はさまざまな場所に表示されます。"},
        {"The size of each file is shown in bytes.", "各ファイルのサイズはバイト単位で表示されます。"},
        {"The priority can be set in the preferences file.",
         "優先度は優先設定ファイルで設定できます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What is matched matches (一致しない, 一致した場合), with no passive of 一致する.
TEST(SystemDictionary, WhatIsMatchedMatches) {
    const PoliteCase cases[] = {
        {"The output file is always created, even if the predicate is never matched.",
         "述語が一致しなくても、出力ファイルは常に作成されます。"},
        {"Patterns that are not matched are ignored.", "一致しないパターンは無視されます。"},
        {"If the pattern is matched, the line is printed.",
         "パターンが一致した場合は、行が出力されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// After a preposition with no determiner, a name, a word that is a noun and a verb alike, and
// a noun that is no verb closing the phrase make one compound noun; no instruction starts
// inside the phrase.
TEST(SystemDictionary, BareCompoundAfterAPreposition) {
    const SaysCase cases[] = {
        {"Use this option with Debian release information.",
         "Debianリリース情報でこのオプションを使ってください。"},
        {"Use this option with Debian release series.",
         "Debianリリースシリーズでこのオプションを使ってください。"},
        {"Use this option with Debian build information.", "Debianビルド情報で", "ビルドして"},
        {"Use this option with Debian release notes.", "Debianリリースノートで"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What a quantity in a noun phrase is compared with is said before it (…より少ない, …よりも
// 多くの), whether the dictionary holds the comparative as one word or the "more" counts a
// list of two nouns; nothing is left after the verb.
TEST(SystemDictionary, ComparedQuantityBeforeItsNoun) {
    const SaysCase cases[] = {
        {"The tool has fewer options than make.",
         "ツールにはmakeより少ないオプションがあります。"},
        {"It can display more TCP and state information than other tools.",
         "他のツールよりも多くのTCPと状態の情報を表示できます。"},
        {"It uses more memory and time than gzip.", "gzipよりも多くのメモリと時間を使用します。"},
        {"It has more options than make.", "makeよりも多くのオプション"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// After a count joined to its unit by a hyphen, a plural noun before a phrase or the end is
// the head, whatever verb in -s it also spells; the clause goes on after it.
TEST(SystemDictionary, PluralNounAfterAHyphenedUnit) {
    const SaysCase cases[] = {
        {"Space is shown in 512-byte blocks by default.", "512バイトのブロックで", "ますブロック"},
        {"The data is written in 4096-byte records to the disk.",
         "データは、4096バイトのレコードでディスクに書き込まれます。"},
        {"It reads 64-bit counts from the file.", "ファイルから64ビットの数を読みます。"},
        {"It stores 32-bit values in the table.", "テーブルに32ビットの値を保存します。"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// The "and" that a "both" has announced joins two nouns, said before 両方, even when the
// second is also a verb in -s; no second act starts there.
TEST(SystemDictionary, BothAnnouncesTheSecondNoun) {
    const SaysCase cases[] = {
        {"It removes both branches and tags.", "ブランチとタグの両方を削除します。"},
        {"It lists both files and directories.", "ファイルとディレクトリの両方を一覧表示します。"},
        {"It updates both the index and the working tree.",
         "インデックスと作業ツリーの両方を更新します。"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "Both" before two adjectives joined by "and" and a plural noun names two kinds of the
// noun: each adjective says it, then 両方 (古いアーカイブと新しいアーカイブの両方), never 両方の
// before the noun.
TEST(SystemDictionary, BothBeforeTwoKindsOfANoun) {
    const SaysCase cases[] = {
        {"It holds both old and new archives.",
         "古いアーカイブと新しいアーカイブの両方を保持します。"},
        {"It supports both static and shared libraries.",
         "静的ライブラリと共有ライブラリの両方をサポートしています。"},
        {"It accepts both relative and absolute paths.", "相対パスと絶対パスの両方を", "両方の"},
        {"Both old and new archives are kept.", "古いアーカイブと新しいアーカイブの両方"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An adverb in -ly before two participles joined by or/and belongs to them, inside the
// object or the phrase; it is not said of the clause's verb.
TEST(SystemDictionary, AdverbBeforeTwoJoinedParticiples) {
    const SaysCase cases[] = {
        {"It lists recently added or modified devices.",
         "最近追加されたデバイスまたは変更されたデバイスを一覧表示します。"},
        {"It has no information about recently added or modified devices yet.",
         "最近追加されたデバイスまたは変更されたデバイスについての", "追加する"},
        {"It lists recently modified files.", "最近変更されたファイルを一覧表示します。"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "Present" right after a noun, before in/on and a place, says where the thing is
// (ディレクトリに存在するファイル), neither the verb of presenting nor the time.
TEST(SystemDictionary, PresentAfterANounWithItsPlace) {
    const SaysCase cases[] = {
        {"Files present in the directory are removed.",
         "ディレクトリに存在するファイルは削除されます。"},
        {"It removes the files present in the directory.",
         "ディレクトリに存在するファイルを削除します。"},
        {"Functionality present in other implementations has been added.",
         "他の実装に存在する機能", "提示"},
        {"The users are always present on a system.", "常にシステムに存在します"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// After and/or, a bare noun before a subject pronoun, its verb and a preposition left
// without its object is the list's next item, described by that clause; a verb before a
// pronoun and a whole clause stays the next act.
TEST(SystemDictionary, ListItemBeforeAClauseWithoutItsObject) {
    const SaysCase cases[] = {
        {"It allows the creation of a swap area larger than the file or partition it resides "
         "on.",
         "それが存在するファイルまたはパーティションより大きいスワップ領域", "分割"},
        {"Remove the file or directory it points to.",
         "それが指すファイルまたはディレクトリを削除してください。"},
        {"Copy the file and check it works.",
         "ファイルをコピーして、それが動作することを確認してください。"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An adjective, a comma and two participles joined by or/and all belong to the noun after
// them: each says the noun when it stands alone, and a subject so listed after "if" keeps
// its condition; a licence's list of adjectives keeps its own form.
TEST(SystemDictionary, AdjectiveAndParticiplesListedBeforeANoun) {
    const SaysCase cases[] = {
        {"It lists new, modified and deleted files.",
         "新しいファイル、変更されたファイルと削除されたファイルを一覧表示します。"},
        {"If a new, modified or removed .network file is found, all interfaces are "
         "reconfigured.",
         "新しい、変更されたまたは削除された.networkファイルが見つかった場合は", "もし"},
        {"It covers direct, special, incidental, or consequential damages.",
         "直接、特別、付随的、または結果的な損害を対象とします。"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// all, both or each between a modal (or "need not") and its verb belongs to the subject and
// is said with it; the modal, its denial and the verb stay one predicate.
TEST(SystemDictionary, SubjectQuantifierAfterAModal) {
    const PoliteCase cases[] = {
        {"These files can all be installed.", "これらのファイルはすべてインストールできます。"},
        {"These files should all be removed.", "これらのファイルはすべて削除するべきです。"},
        {"The files need not all be identical.", "ファイルはすべて同一である必要はありません。"},
        {"The files need not all follow the terms.",
         "ファイルすべては条件に従う必要はありません。"},
        {"The tools will each print a line.", "ツールそれぞれは行を出力します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A pointer to another text in brackets inside a sentence is a note (…（ld.so(8)を参照）を…);
// closing the sentence, it stays a request to the reader.
TEST(SystemDictionary, PointerInBracketsInsideASentence) {
    const SaysCase cases[] = {
        {"The tool invokes the dynamic linker (see ld.so(8)) with the variable.",
         "（ld.so(8)を参照）", "参照してください"},
        {"Shared objects installed in these directories (see below) are preferred.",
         "（以下を参照）", "参照してください"},
        {"The value is taken from the vector (see getauxval(3)).",
         "（getauxval(3)を参照してください）。"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "like X does": X does the clause's own act too; the comparison is the verb's (シェルのように),
// never the object's kind (シェルのような名前), and the do is not said a second time.
TEST(SystemDictionary, LikeAThingThatDoesTheSameAct) {
    const PoliteCase cases[] = {
        {"It expands the names like the shell does.", "シェルのように名前を展開します。"},
        {"The tool removes the file, just like rm does.",
         "ツールはrmと同じようにファイルを削除します。"},
        {"It lists the files like ls does with -l.", "lsのように-lでファイルを一覧表示します。"},
        {"Tools like Make do this.", "Makeのようなツールはこれを行います。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// very before few, little or many grades the amount of the noun after it: a small amount
// (ごくわずかな), never the size (小さい) nor a stray verb before an unparsed object.
TEST(SystemDictionary, DegreeOfAQuantity) {
    const PoliteCase cases[] = {
        {"The program uses very few resources.", "プログラムはごくわずかなリソースを使用します。"},
        {"It needs very little memory.", "ごくわずかなメモリが必要です。"},
        {"The program uses very many resources.", "プログラムは非常に多くのリソースを使用します。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A denied participle alone in brackets after a clause says what is not done to the thing
// spoken of (コピーされません), never an act of the reader's nor one in the past.
TEST(SystemDictionary, DeniedParticipleInBracketsAfterAClause) {
    const PoliteCase cases[] = {
        {"The files are moved (i.e., not copied).",
         "ファイルは移動されます（つまり、コピーされません）。"},
        {"The files are moved (not copied).", "ファイルは移動されます（コピーされません）。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "very often" is one degree of how often, before a verb, after it or before a state (非常に
// 頻繁に), never a very said apart from it (多くの場合非常に).
TEST(SystemDictionary, VeryOften) {
    const SaysCase cases[] = {
        {"The tool very often fails.", "非常に頻繁に失敗します", "多くの場合非常に"},
        {"The tool fails very often.", "非常に頻繁に失敗します", "多くの場合非常に"},
        {"The files are very often different from the beginning.", "非常に頻繁に異なります",
         "あります"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A next step's "then to use X to Y" keeps the use as the means of the act (ツールを使って
// ファイルをビルドする), no purpose (ビルドするのに).
TEST(SystemDictionary, ThenToUseAToolToDoSomething) {
    const SaysCase cases[] = {
        {"The goal is to copy the file and then to use the tool to build the file.",
         "ツールを使ってファイルをビルドすること", "のに"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "bonds" after a subject, bare or in quotes, is the verb (結び付ける), its object before it;
// before be it stays the noun.
TEST(SystemDictionary, BondAsAVerb) {
    const SaysCase cases[] = {
        {"The scheduler bonds a process to a set of CPUs.",
         "スケジューラーはCPUの集合にプロセスを結び付けます。"},
        {"It is a property that \"bonds\" a process to a set of CPUs.",
         "プロセスを「結び付ける」プロパティです。"},
        {"The bonds are strong.", "ボンドは強いです。", "結び付け"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A manual's sentence opening in lower case with a word that is only a quality, before a verb
// in -s and its object's article, opens with the program of that name; the quality before a
// plural noun and its own verb stays a quality.
TEST(SystemDictionary, LowerCaseQualityOpeningBeforeItsVerbIsTheProgram) {
    const PoliteCase cases[] = {
        {"unmet displays a summary of all unmet dependencies in the package cache.",
         "unmetは、パッケージキャッシュ内のすべての満たされていない依存関係の概要を表示します。"},
        {"unmet dependencies are listed.", "満たされていない依存関係は一覧表示されます。"},
    };
    expectPoliteWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "better" between a modal and its verb is how well the act is done (よりよく調べる), the
// modal's ability kept; never a word left before the verb.
TEST(SystemDictionary, BetterBetweenAModalAndItsVerb) {
    const SaysCase cases[] = {
        {"You can better investigate word2x.", "word2xをよりよく調べることができます。"},
        {"You can better understand the file.", "ファイルをよりよく理解できます。"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An adverb of time between to and be ("to now be readable", "to still be readable") splits
// the infinitive as it does before any other verb: the act is still what is caused.
TEST(SystemDictionary, AdverbSplittingAnInfinitiveBeforeBe) {
    const SaysCase cases[] = {
        {"This causes the file to now be readable.", "ファイルが読み取り可能に", "引き起こし"},
        {"This causes the file to still be readable.", "ファイルが", "引き起こし"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "Since" before a past act is the time counted from only when the act took place; what did
// not happen is the reason (削除しなかったので), never a point in time (削除しなかって以来).
TEST(SystemDictionary, SinceBeforeAPastDenial) {
    const SaysCase cases[] = {
        {"The file has been kept since the program did not remove it.",
         "プログラムがそれを削除しなかったので", "以来"},
        {"This has caused issues since we did not find an explanation.",
         "説明を見つけなかったので", "以来"},
        {"The file has not changed since it was created.", "作成されて以来", "ので"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// In a subject, a noun of any kind followed by to, a verb and its object's determiner has
// that act as what it is for (ファイルを変更するツール), not a phrase of the verb read as a
// noun (ツールに変更するファイル); listed nouns keep theirs.
TEST(SystemDictionary, InfinitiveOfASubjectsNoun) {
    const SaysCase cases[] = {
        {"The tools to change the file are installed.", "ファイルを変更するツールは", "ツールに"},
        {"All options to change the file will eventually be removed.",
         "ファイルを変更するすべてのオプションは", "オプションに"},
        {"The option to change the file is removed.", "ファイルを変更するオプションは"},
        {"Changes to the file are kept.", "ファイルへの変更は"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "Either" between a modal and be only announces the choice the or makes, between two
// things it can be as between two acts (値または名前にすることができます).
TEST(SystemDictionary, EitherBetweenAModalAndBe) {
    const SaysCase cases[] = {
        {"This can either be a value or a name.", "値または名前のどちらかにすることができます"},
        {"This can be either a value or a name.", "値または名前のどちらかにすることができます"},
        {"The program will either abort or generate an error.", "中止するか、エラーを生成します"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A note holding two clauses joined by and notes both, the first in its joining form, also
// when the first clause's subject is too long for a quick look to see the clause; it is never
// left a formula (なお、).
TEST(SystemDictionary, NoteOfTwoClausesWithALongSubject) {
    const SaysCase cases[] = {
        {"Note that all forms other than the first one are still experimental and their "
         "semantics may change.",
         "実験的で、意味は変わることがあることに注意してください", "なお"},
        {"Note that the form is still experimental and its semantics may change.",
         "形式はまだ実験的で、その意味は変わることがあることに注意してください"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A purpose closing the sentence right after a remark in brackets that closed the statement
// is said first, before the statement it is the purpose of; a statement with no purpose keeps
// its remark closing it.
TEST(SystemDictionary, PurposeAfterARemarkInBrackets) {
    const SaysCase cases[] = {
        {"Any item may be prefixed by a mark (!) to exclude that table.",
         "そのテーブルを除外するために、項目は", "（！）そのテーブル"},
        {"Any item may be prefixed by a mark (!).", "付けることができます（！）。"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A pointer in brackets ("(see fnmatch(3))") between a noun and the clause that describes it
// stays with the noun, the clause said before both; a pointer closing the sentence stays a
// request of its own.
TEST(SystemDictionary, PointerBetweenANounAndItsClause) {
    const SaysCase cases[] = {
        {"ADDRESS is a glob pattern (see fnmatch(3)) that will be matched against the address.",
         "アドレスと照合されるグロブパターン（fnmatch(3)を参照）です", "それは"},
        {"The program uses a glob pattern (see fnmatch(3)) that is matched against the address.",
         "アドレスと照合されるグロブパターン（fnmatch(3)を参照）を使います"},
        {"The value is taken from the auxiliary vector (see getauxval(3)).",
         "（getauxval(3)を参照してください）。"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An adverb of time between to and be leaves the infinitive the object's: what a thing causes
// or allows is still said as the act brought about (常に削除されます); a now of what will
// be caused is no change already made (ようになりました).
TEST(SystemDictionary, AdverbBetweenToAndBe) {
    const SaysCase cases[] = {
        {"This causes the files to always be removed.", "ファイルが常に削除されます"},
        {"This will cause the files to now be accessible under newdir.",
         "ファイルがnewdirの下にアクセスできます", "ました"},
        {"This will cause the contents which appeared under olddir to now be accessible.",
         "olddirの下に表示された内容がアクセスできます", "ために"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// After "the same" a clause of it with no that ("the same name it has on the remote machine")
// describes the noun, said before it; without the same, the words after "it" are untouched.
TEST(SystemDictionary, ClauseOfItAfterTheSame) {
    const SaysCase cases[] = {
        {"The file gets the same name it has on the remote machine.",
         "リモートマシンで持つ同じ名前を得ます", "それは"},
        {"It is given the same name it has on the remote machine.",
         "リモートマシンで持つ同じ名前を指定されます"},
        {"It is given the same name that it has on the remote machine.",
         "リモートマシンで持つのと同じ名前を指定されます"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A note whose condition opens a clause of "it is possible to ..." is noted whole, the
// condition first (…場合は、…ことは可能かもしれないことに注意してください), not left a
// formula (なお、).
TEST(SystemDictionary, NoteOfAConditionAndWhatItMakesPossible) {
    const SaysCase cases[] = {
        {"Note that if you use rm to remove a file, it might be possible to recover some of its "
         "contents.",
         "ファイルを削除する場合は、その内容の一部を復元することは可能かもしれないことに注意して",
         "なお"},
        {"Note that if the file is removed, it is not possible to recover it.",
         "ファイルが削除された場合は、それを復元することはできないことに注意してください"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "be of" a kind says what the thing is (同じ種類です), with a modal too; a kind is no place
// the thing is in (no ある after the の).
TEST(SystemDictionary, BeOfAKind) {
    const SaysCase cases[] = {
        {"These files are of the same type.", "これらのファイルは同じ種類です", "ある"},
        {"Both files must be of the same size.", "同じサイズでなければなりません", "のなければ"},
        {"The key is of the same length as the block.", "ブロックと同じ長さです", "あります"},
        {"If the file is of a different format, it is skipped.", "別の形式の場合は"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A verb in its base form alone in brackets after other words names what is done, a
// statement, not a request to the reader; a pointer to more ("(see below)") and a word alone
// keep their readings.
TEST(SystemDictionary, ActInBracketsAfterOtherWords) {
    const SaysCase cases[] = {
        {"su works as a proxy between the sessions (sync stdin and stdout).",
         "（標準入力と標準出力を同期します）", "ください"},
        {"The value ranges from 0 (never kill) to 1000 (always kill).", "（強制終了しません）",
         "ください"},
        {"The file is read first (see below).", "（以下を参照してください）"},
        {"The file is read first (use with caution).", "注意して使用してください"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// After "and", a subject and a participle with no be of their own share the be of the passive
// before them (確認されるまで, 書き込まれました); a subject that acts on an object keeps its act.
TEST(SystemDictionary, SecondPassiveSharesItsBe) {
    const SaysCase cases[] = {
        {"The items are not trustworthy until the key is downloaded and signatures checked.",
         "署名が確認されるまで", "確認した"},
        {"The files were compressed and the archive written to disk.",
         "アーカイブはディスクに書き込まれました"},
        {"The keys are generated and the certificates signed.", "証明書は署名されます"},
        {"The file is opened and the user checked it.", "ユーザーはそれを確認しました"},
        // (a base form after one thing is the participle; after several, their act)
        {"The file is opened and the header read.", "ヘッダーは読まれます"},
        {"The files are opened and the users read.", "ユーザーは読みます"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "You should never ..." warns the reader, asked as a request that keeps its never
// (決して…しないでください); "should not" and a never of another subject stay a duty.
TEST(SystemDictionary, ShouldNeverAddressedToTheReader) {
    const SaysCase cases[] = {
        {"You should never run this command as root.",
         "rootとしてこのコマンドを決して実行しないでください", "べき"},
        {"If you use it, you should never edit this file.",
         "このファイルを決して編集しないでください", "べき"},
        {"You should not edit this file.", "編集するべきではありません"},
        {"This function should never be used on a running system.", "決して使うべきではありません"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An act said as the condition does not itself change or bring about: what it changes or
// causes is said of the thing (ケーパビリティは変わりません, エラーが起きます); a thing as the
// subject, or what an act can do, keeps the verb that acts on its object.
TEST(SystemDictionary, WhatAnActChangesOrCauses) {
    const SaysCase cases[] = {
        {"Setting a uid does not change capabilities.", "ケーパビリティは変わりません",
         "を変更"},
        {"Using this option changes the behavior of the program.",
         "プログラムの動作が変わります"},
        {"Removing the file causes an error.", "ファイルを削除すると、エラーが起きます"},
        {"Increasing this may slightly improve the speed.", "速度が少し向上することがあります"},
        {"Putting a filter first can improve the compression ratio.",
         "圧縮率を向上させることができます"},
        {"The option changes the behavior of the program.", "プログラムの動作を変更します"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// After a passive, "to" and a plural noun that is no base form of a verb is where the thing
// goes (名前の一覧に追加されます); "to" and a verb's base form stays a purpose.
TEST(SystemDictionary, PassiveToAPluralNoun) {
    const SaysCase cases[] = {
        {"This value is added to lists of names.", "この値は名前の一覧に追加されます", "ために"},
        {"The entry is added to names.", "項目は名前に追加されます", "ために"},
        {"The option is added to list names.", "名前を一覧表示するために追加されます"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Be and the participle of a verb that holds its preposition ("applied to") is a passive
// (ファイルに適用されます), also before a plain noun, never a quality of that noun (適用された
// ファイルです).
TEST(SystemDictionary, PassiveOfAVerbWithItsPreposition) {
    const SaysCase cases[] = {
        {"The rule is applied to files.", "規則はファイルに適用されます", "適用されたファイル"},
        {"The rules were applied to regular files.", "通常ファイルに適用されました"},
        {"The setting is applied to users.", "設定はユーザーに適用されます"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A verb joined to a later one that holds the object takes its sense from that object too
// (シンボリックリンクをたどり、; コピーを作成し、).
TEST(SystemDictionary, SenseFromTheObjectOfAJoinedVerb) {
    const SaysCase cases[] = {
        {"The command follows and resolves symbolic links.",
         "シンボリックリンクをたどり、解決します", "従い"},
        {"You may make and distribute copies of this manual.", "コピーを作成し、配布"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A remark in brackets right before a condition does not part the clause from it: the
// condition is said first and the clause ends the sentence, the remark kept in its brackets.
TEST(SystemDictionary, RemarkInBracketsBeforeACondition) {
    const SaysCase cases[] = {
        {"Linux binaries require dynamic linking (linking at run time) unless the -static option "
         "was given.",
         "-staticオプションが指定されていない限り動的なリンク（", "限り。"},
        {"The output will be produced in an indeterminate order (and very likely mixed up) unless "
         "the processes collaborate.",
         "プロセスが協力しない限り不定の順序（", "限り。"},
        {"The command prints the list (see below) when the option is given.",
         "オプションが指定された場合、コマンドは一覧（以下を参照）を表示します。"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "in case" and a clause is what the act is ready for, said before the act wherever it
// stands; the case of letters ("differences in case when comparing") and "in case of" stay
// as they were.
TEST(SystemDictionary, InCaseOfAClause) {
    const SaysCase cases[] = {
        {"In case the image is used read-only, a temporary file can be mounted.",
         "イメージが読み取り専用で使われる場合に備えて、一時ファイルが", "場合では"},
        {"Keep a copy in case the file is lost.",
         "ファイルが失われる場合に備えて、コピーを保持してください。"},
        {"A temporary file can be mounted over the real file, in case the image is used "
         "read-only.",
         "イメージが読み取り専用で使われる場合に備えて、一時ファイルが", "場合で"},
        {"Ignore differences in case when comparing.", "大文字と小文字の違いを無視", "備えて"},
        {"In case of conflict, git rebase will stop.", "競合の場合、", "備えて"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "Upon/On receiving a signal" is what sets off the clause's act (受け取ると), wherever upon
// stands; "on" with an act inside the clause keeps its own sense.
TEST(SystemDictionary, ActThatSetsOffTheClause) {
    const SaysCase cases[] = {
        {"Upon receiving a signal, the program exits.", "シグナルを受け取ると、プログラムは終了",
         "際に"},
        {"On receiving a signal, the program exits.", "シグナルを受け取ると、プログラムは終了",
         "ことでは"},
        {"The program exits upon receiving a signal.", "シグナルを受け取ると終了します", "際に"},
        {"The result depends on using the option.", "オプションを使うこと"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An adverb between commas before a condition closing the clause ("Repair the files, if
// possible, if ...") stays the clause's own: the condition is still said first, the clause
// last, not left in English order.
TEST(SystemDictionary, AdverbBetweenCommasBeforeACondition) {
    const SaysCase cases[] = {
        {"Repair the files, if possible, if they have become corrupted.",
         "ファイルが破損した状態になった場合は、それらを可能であれば修復してください。"},
        {"The files are removed, by default, if they are empty.",
         "空の場合は、ファイルはデフォルトでは削除されます。"},
        {"I would appreciate it, as a courtesy, if this notice is left in all copies.",
         "この通知がすべてのコピーに残される場合、", "場合は。"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A reason whose subject is a word standing for things named before ("since either can cause
// ...") is still a reason, ので, not a since of time before the noun (以降).
TEST(SystemDictionary, ReasonWithEitherOrEachAsItsSubject) {
    const SaysCase cases[] = {
        {"Badblocks refuses to test a device, since either can cause the system to crash.",
         "クラッシュする原因になることがあるので、", "以降"},
        {"The tool refuses the test, since each can cause the system to crash.",
         "それぞれがシステムがクラッシュする原因", "以降"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A condition that holds even then, closing a reason after the clause, is the reason's own:
// said first within it (マウントされても、…ので), not left after the sentence's verb.
TEST(SystemDictionary, EvenIfClosingAReason) {
    const SaysCase cases[] = {
        {"Badblocks refuses to test the device, since this can damage the file system even if "
         "it is mounted read-only.",
         "読み取り専用でマウントされても、これがファイルシステムを損なうことができるので、",
         "されても。"},
        {"The tool refuses to test the device, because the test can damage the file system "
         "even when it is mounted read-only.",
         "マウントされても、テストがファイルシステムを損なうことができるため、", "されても。"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A purpose closing a noted clause with no comma ("Note that the file is updated so that
// ...") is that clause's own, said first within it, not left after the note.
TEST(SystemDictionary, PurposeWithNoCommaClosingANotedClause) {
    const SaysCase cases[] = {
        {"Note that the file is updated so that the version is shown.",
         "バージョンが表示されるように、ファイルは更新されることに注意してください。"},
        {"Note that the file is updated, so that the version is shown.",
         "ファイルが更新されるので、バージョンは表示されることに注意してください。"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Since of a past event closing a clause in the perfect that describes a noun is the time
// that clause counts from (ビルドされて以来変更されたファイル), no reason of the sentence.
TEST(SystemDictionary, SinceClosingAPerfectClauseOfANoun) {
    const SaysCase cases[] = {
        {"Make rebuilds files that have been modified since the target was built.",
         "makeは、ターゲットがビルドされて以来変更されたファイルを再ビルドします。"},
        {"Make updates a target if it depends on files that have been modified since the "
         "target was built, or if the target does not exist.",
         "ターゲットがビルドされて以来変更されたファイルに依存する場合、", "ので"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// So is a since closing a reason in the perfect: the reason's own time, not a second reason
// left after the sentence's verb.
TEST(SystemDictionary, SinceClosingAPerfectReason) {
    const SaysCase cases[] = {
        {"The tool rebuilds the file because it has been modified since the target was built.",
         "ターゲットがビルドされて以来、変更されたため、ツールはファイルを再ビルドします。"},
        {"The tool rebuilds the file because it was modified when the target was built.",
         "ターゲットがビルドされたとき", "以来"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A noun followed by "being" and an adjective is described by the state, as "that is" would
// describe it (メモリに常駐するページ); after "as", being adds nothing to the state the thing
// is marked or taken as.
TEST(SystemDictionary, BeingAndAnAdjectiveAfterANoun) {
    const SaysCase cases[] = {
        {"It counts the pages being resident in memory.", "メモリに常駐するページを数えます"},
        {"The tool lists the files being available in the archive.",
         "アーカイブで利用できるファイルを一覧表示します"},
        {"Files being present in the directory are removed.",
         "ディレクトリに存在するファイルは削除されます"},
        {"It marks the call as being invalid.", "無効としてマークします"},
        {"The file is treated as being empty.", "ファイルは空として扱われます"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "how many" before a subject of several nouns joined by and/or, or of an adjective and a
// name in capitals, still asks the number of the things the clause holds of
// (存在するファイルとディレクトリの数を数えます).
TEST(SystemDictionary, HowManyBeforeAJoinedOrNamedSubject) {
    const SaysCase cases[] = {
        {"It counts how many files and directories exist.",
         "存在するファイルとディレクトリの数を数えます"},
        {"Controls how many read or write requests may be in progress.",
         "読み込みまたは書き込みの依頼の数を制御します", "どのように"},
        {"Controls how many concurrent SFTP requests may be in progress.",
         "同時のSFTP要求の数を制御します", "どのように"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// After a comma, "with" a thing "as" a role says the role the thing has while the act is
// done (サービスマネージャーを親プロセスとして), not a thing the act is done with.
TEST(SystemDictionary, WithAThingAsItsRole) {
    const SaysCase cases[] = {
        {"It will run in a clean and detached execution environment, with the service manager "
         "as its parent process.",
         "サービスマネージャーをその親プロセスとして実行します"},
        {"The command runs, with the user as its owner.", "ユーザーを所有者として実行されます"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// In the object of allow, a relative clause whose object is the noun leaves the infinitive
// after it to allow (書くプログラムがより速く実行できます).
TEST(SystemDictionary, InfinitiveAfterARelativeClauseInTheObjectOfAllow) {
    const SaysCase cases[] = {
        {"This allows the programs you write to run faster.",
         "書くプログラムがより速く実行できます", "許可します"},
        {"This allows the programs that you write to run.", "書くプログラムが実行できます",
         "許可します"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// In the object of cause or allow, a relative clause with no pronoun whose subject has its
// article ends before the infinitive the outer verb takes (ユーザーが作成したファイルが削除
// されます), the infinitive's be no preposition left at the clause's end.
TEST(SystemDictionary, ClauseWithoutPronounBeforeTheInfinitiveOfCause) {
    const SaysCase cases[] = {
        {"This causes the files the user created to be removed.",
         "ユーザーが作成したファイルが削除されます", "引き起こします"},
        {"This causes the files the user created to disappear.",
         "ユーザーが作成したファイルが消えます"},
        {"The option causes the file the user selects to be copied.",
         "ユーザーが選択するファイルがコピーされます"},
        {"This allows the files the user created to be removed.",
         "ユーザーが作成したファイルを削除できます", "許可します"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An adjective with its phrase left alone after a comma or inside brackets is said after the
// phrase it holds for, not before it as if it described the phrase's noun.
TEST(SystemDictionary, AdjectiveWithItsPhraseStandingAlone) {
    const SaysCase cases[] = {
        {"The upload must be signed by a key (available in the debian-keyring package).",
         "（debian-keyringパッケージで利用できる）"},
        {"They support many options, some borrowed from Unix and some unique to GNU.",
         "GNU固有のもの", "一意"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What is set aside after "rather than", left over after a statement, is said with ではなく
// after it, not word by word before it.
TEST(SystemDictionary, ThingSetAsideLeftOverAfterAStatement) {
    const SaysCase cases[] = {
        {"ShellCheck now has an engine to make smarter decisions based on control flow rather "
         "than just syntax.",
         "構文だけではなく", "ではなく単に"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "as efficient as hashing" opening a sentence is a likeness in a quality, with what it is
// measured against first (ハッシュと同じくらい効率的で), not two "as" said as として.
TEST(SystemDictionary, LikenessInAQualityOpeningTheSentence) {
    const SaysCase cases[] = {
        {"As efficient as hashing, trie also provides flexibility on incremental matching.",
         "ハッシュと同じくらい効率的で、", "として"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "(as well as from an existing archive)": a phrase in brackets said to hold alike keeps its
// own particle and says と同様に after it, not に加えて before it.
TEST(SystemDictionary, PhraseHoldingAlikeInBrackets) {
    const SaysCase cases[] = {
        {"The external modes read files from the file system (as well as from an existing "
         "archive).",
         "（既存のアーカイブからと同様に）", "に加えて"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// ", such as by removing ...": an example of how a thing is done, said as one (…を削除するなど),
// not such and as word by word (そのようなとして).
TEST(SystemDictionary, ExampleOfHowAfterSuchAs) {
    const SaysCase cases[] = {
        {"This document may not be modified in any way, such as by removing the copyright "
         "notice.",
         "著作権表示を削除するなど", "そのような"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// The status of a thing is the state it is in (デバイスの状態); a status that is a figure, or
// the status a program exits with, stays the code it returns (ステータス).
TEST(SystemDictionary, StatusOfAThingIsItsState) {
    const SaysCase cases[] = {
        {"The status of the loop device is shown.", "ループデバイスの状態"},
        {"It shows the current status of the service.", "サービスの現在の状態", "ステータス"},
        {"A status of two will be returned.", "ステータス", "状態"},
        {"The exit status of the command is zero.", "終了ステータス", "状態"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A verb joined right away to the next one shares that verb's object and takes the sense it
// has with it (シンボリックリンクをたどり、解決します); a pronoun object chooses no sense.
TEST(SystemDictionary, JoinedVerbsShareTheSenseOfTheirObject) {
    const SaysCase cases[] = {
        {"ucf follows and resolves symbolic links before acting.",
         "シンボリックリンクをたどり、解決します", "従い"},
        {"You may make and distribute verbatim copies of this manual.", "コピーを作成し", "作り"},
        {"The program follows the symbolic link and resolves it.",
         "シンボリックリンクをたどり、解決します"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A list or invocations that are ordered are put in a sequence (順序付けられた一覧), not
// bought; an order one places stays a purchase (注文).
TEST(SystemDictionary, OrderedListIsPutInSequence) {
    const SaysCase cases[] = {
        {"Write totally ordered list consistent with the partial ordering in FILE.",
         "順序付けられた一覧", "注文"},
        {"The script invocations are ordered to respect package dependencies.",
         "呼び出しはパッケージの依存関係を尊重するために順序付けられます"},
        {"The customer wants to cancel the order.", "注文"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// People who form a team found it (チームを結成する); what forms the core of a thing still
// makes it up (中核をなす).
TEST(SystemDictionary, FormingATeamFoundsIt) {
    const SaysCase cases[] = {
        {"They moved to BeOpen.com to form the BeOpen PythonLabs team.",
         "BeOpen PythonLabsチームを結成する", "形作る"},
        {"They formed a new team.", "新しいチームを結成しました"},
        {"Pango forms the core of text handling.", "をなします", "結成"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// The space available on a file system is what is free there (ファイルシステムの空き容量);
// other things available there stay usable there (で利用できる).
TEST(SystemDictionary, SpaceAvailableOnAFileSystemIsFreeSpace) {
    const SaysCase cases[] = {
        {"If no file name is given, the space available on all mounted file systems is shown.",
         "すべてのファイルシステムの空き容量", "スペース"},
        {"df shows the space available on that file system.", "そのファイルシステムの空き容量"},
        {"The tools available on that system are listed.", "システムで利用できるツール",
         "空き容量"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "too" before an adverb says the excess of it (あまりに早く), not "also" (をも早く); closing
// the clause it still says also (ファイルも削除されます).
TEST(SystemDictionary, TooBeforeAnAdverbIsExcess) {
    const SaysCase cases[] = {
        {"In some cases tar would restore the directory permissions too early.",
         "権限をあまりに早く復元", "をも"},
        {"The file is removed too quickly.", "ファイルはあまりに速く削除されます", "はも"},
        {"The file is removed too.", "ファイルも削除されます", "あまりに"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// The time program is kept as written where a length of time cannot stand: by it before a
// verb, between "that" and a modal, before its output; a length of time stays 時間.
TEST(SystemDictionary, TimeProgramWhereNoLengthOfTimeStands) {
    const SaysCase cases[] = {
        {"Most information displayed by time is derived from the wait3 system call.",
         "time", "時間で"},
        {"Many systems do not measure all of the resources that time can report on.",
         "timeが報告できる", "時間"},
        {"The format string controls the contents of the time output.", "time出力", "時間"},
        {"Files are sorted by time.", "時間で", "time"},
        {"At that time we moved.", "その時間", "time"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A thing described by a switch set now is in that state (無効になっているリミッター); the
// switch set in a main clause stays as it was said (無効になっています).
TEST(SystemDictionary, ThingDescribedByTheStateOfItsSwitch) {
    const SaysCase cases[] = {
        {"xz has a memory usage limiter, which is disabled by default.",
         "デフォルトでは無効になっているメモリ使用量リミッター", "無効になる"},
        {"The options that are enabled are listed.", "有効になっているオプション", "有効になる"},
        {"The option is disabled.", "オプションは無効になっています"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "large numbers of" with no article is the quantity before its noun, as "a large number of"
// is (多数のブロック), not a part of the things (ブロックの多数).
TEST(SystemDictionary, LargeNumbersOfWithoutArticle) {
    const SaysCase cases[] = {
        {"If not, large numbers of blocks will fail verification.", "多数のブロック", "の多数"},
        {"Large numbers of files were copied.", "多数のファイル", "の多数"},
        {"It reads a large number of files.", "多数のファイルを読みます"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Two nouns with a slash are either of them, with no の at the slash; a word after the slash
// that could be a verb is the second noun, and two verbs with a slash before a noun name it.
TEST(SystemDictionary, TwoNounsWithASlash) {
    const SaysCase cases[] = {
        {"The value/string does not match.", "値/文字列は一致しません", "の/"},
        {"It runs in read/write mode.", "読み込み/書き込み", "書きます"},
        {"It does a read/write or a non-destructive test.", "読み込み/書き込みまたは", "の/"},
        // Two acts with a slash before a noun name it as one act would (インストールスクリプト).
        {"It ensures that the install/remove script invocations are ordered.",
         "インストール/削除スクリプトの呼び出しが順序付けられることを保証します"},
        {"Use the enable/disable option.", "有効/無効オプションを使ってください"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A name in quotes before its noun is kept as written after an adjective of the determiner
// too, and when it is two capitalised words; the clause's verb stays whole.
TEST(SystemDictionary, QuotedNameAfterAnAdjectiveOrOfTwoWords) {
    const SaysCase cases[] = {
        {"The user has a suitable \"nice\" resource limit.", "適切な「nice」リソース制限", "良い"},
        {"The user has a suitable \"nice\" limit.", "適切な「nice」制限があります"},
        {"It is distributed under the \"Bitstream Vera\" names.",
         "「Bitstream Vera」名前の下で配布されます"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "both" before two adjectives joined by "and" and one noun is said after the pair, before
// the noun (メモリベースとディスクベースの両方のストレージ); two kinds of a plural noun each
// keep the noun.
TEST(SystemDictionary, BothBeforeTwoAdjectivesOfOneNoun) {
    const SaysCase cases[] = {
        {"There are implementations for both memory-based and disk-based storage.",
         "メモリベースとディスクベースの両方のストレージ", "両方のメモリ"},
        {"It supports both local and remote branches.",
         "ローカルブランチとリモートブランチの両方"},
        {"It keeps both old and new archives.", "古いアーカイブと新しいアーカイブの両方"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A size written with its unit's letter glued to the number is kept as written, never a count
// and a letter (1つのK), nor the letter lost; a plural noun after it is what is measured. So is
// a version number with a letter glued to it (1003.2a).
TEST(SystemDictionary, SizeWithTheLetterOfItsUnit) {
    const SaysCase cases[] = {
        {"Space is shown in 1K blocks by default.", "1Kブロックで", "1つの"},
        {"The size is 4K.", "サイズは4Kです"},
        {"It writes 10M bytes.", "10Mバイトを書き込みます"},
        {"It uses 2G blocks.", "2Gブロックを使用します"},
        // (So is a version number with a letter glued to it: no article is read in it.)
        {"It conforms with the POSIX 1003.2 and 1003.2a specifications for the shell.",
         "1003.2と1003.2a仕様"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "outside" between a determiner and its noun describes the noun (外部の); before a noun
// phrase of its own it stays where a thing is.
TEST(SystemDictionary, OutsideBeforeItsNoun) {
    const SaysCase cases[] = {
        {"Thanks to the many outside volunteers.", "多くの外部のボランティア", "の外で"},
        {"It uses an outside library.", "外部のライブラリを使用します"},
        {"The marker is now printed outside angle brackets.", "山括弧の外で出力", "外部"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A name qualified with :: whose parts have hyphens is one name kept whole; no colon or
// hyphenated part is left to the words around it.
TEST(SystemDictionary, QualifiedNameWithHyphens) {
    const SaysCase cases[] = {
        {"It is ignored unless that file matches a pattern in the Dir::Ignore-Files-Silently "
         "configuration list.",
         "Dir::Ignore-Files-Silently設定の一覧", "：："},
        {"Set Acquire::http::Proxy to a value.", "Acquire::http::Proxyを値に設定してください"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// In a subject, a relative clause with no pronoun whose subject has its article may end on a
// verb in the past before the sentence's be or modal (ユーザーが作成したファイルは削除されます).
TEST(SystemDictionary, ClauseWithoutPronounEndingInThePastInASubject) {
    const SaysCase cases[] = {
        {"The files the user created are removed.", "ユーザーが作成したファイルは削除されます"},
        {"The changes the program made can be undone.", "プログラムが作った変更は元に戻せます"},
        // (a past that is also an adjective, or a subject with "a", is the clause's verb too)
        {"The packages the administrator installed are listed.",
         "管理者がインストールしたパッケージは一覧表示されます"},
        {"The files a user created are removed.", "ユーザーが作成したファイルは削除されます"},
        {"The options the program accepts are listed below.",
         "プログラムが受け付けるオプションは以下に記載されます"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// A phrase opening the sentence without its comma ends at its noun when a name follows as the
// subject, its verb in -s (one that could be a noun) before an article.
TEST(SystemDictionary, OpeningPhraseBeforeANamedSubjectWithoutItsComma) {
    const SaysCase cases[] = {
        {"With this option ps reads the file.", "psはこのオプションでファイルを読み込みます",
         "オプションps"},
        {"With this option the program reads the file.",
         "プログラムはこのオプションでファイルを読み込みます"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// In a subject, the clause of that on a noun may have its verb in the past before an
// infinitive of purpose; the verb is the clause's, not a participle on the clause's subject.
// After a verb, that opens a clause whose subject's noun the participle still describes.
TEST(SystemDictionary, PastVerbBeforeItsPurposeInAClauseOnASubject) {
    const SaysCase cases[] = {
        {"The steps that the maintainers took to fix the bug are described here.",
         "メンテナーがバグを修正するために取った手順はここで説明されています", "取られた"},
        {"The files that the user created to store the data are removed.",
         "ユーザーがデータを保存するために作成したファイルは削除されます"},
        {"Note that the files created to store the data are removed.",
         "データを保存するために作成されたファイルは削除される"},
        // (so with no pronoun, the clause's subject with its article right after the noun)
        {"The files the user created to store the data are removed.",
         "ユーザーがデータを保存するために作成したファイルは削除されます"},
        {"The decisions the maintainers took to fix the bug are described here.",
         "メンテナーがバグを修正するために取った決定は"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Words of a manual about files and processes take the sense that field uses: criteria to pick
// things by are conditions (条件), the sticky attribute is read as a loan, the pointed-to file
// is the link's target, and "in contrast" opens the other side (一方).
TEST(SystemDictionary, FileAndProcessManualSenses) {
    const SaysCase cases[] = {
        {"It lists the process IDs which match the selection criteria.", "選択条件", "基準"},
        {"At least one process matched the search criteria.", "検索条件", "基準"},
        {"It sets the sticky attribute.", "スティッキー", "ベタベタ"},
        {"chmod changes the permissions of the pointed-to file.", "リンク先のファイル",
         "pointed"},
        {"In contrast, chmod ignores symbolic links.", "一方、", "対照"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Dependencies, preconditions and criteria are met in the sense of being satisfied (満たす),
// never of meeting someone (会う), in the active and in the passive.
TEST(SystemDictionary, MeetWhatIsRequired) {
    const SaysCase cases[] = {
        {"Make sure all library dependencies are met.", "依存関係が満たされ", "会"},
        {"Check that the preconditions have been met.", "満たされ", "会"},
        {"A process is shown if it meets the selection criteria.", "選択条件を満たす", "会"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An entry of a log or a journal is a record written to it (エントリー), not an item of a list.
TEST(SystemDictionary, EntriesOfALog) {
    const SaysCase cases[] = {
        {"Log entries do not usually contain these fields.", "ログエントリー", "項目"},
        {"Show only the most recent journal entries.", "ジャーナルエントリー", "項目"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What is kept as it was (compatibility, support) is maintained in the sense of kept (保つ,
// 維持する), not looked after (保守する); the software that maintains packages manages them.
TEST(SystemDictionary, MaintainInTheSenseOfKeep) {
    const SaysCase cases[] = {
        {"This is done to maintain compatibility with existing installations.", "互換性を保つ",
         "保守"},
        {"Autotools support is maintained in this release.", "サポートが維持されて", "保守"},
        {"The package maintenance software will warn the user.", "パッケージ管理ソフトウェア",
         "保守"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Useful in the case a when- or if-clause names is handy there (便利です); useful for a
// purpose, or when doing something, serves it (役に立つ, 役立つ).
TEST(SystemDictionary, UsefulInACaseOrForAPurpose) {
    const SaysCase cases[] = {
        {"This is useful if the branch has changed.", "場合に便利です", "役"},
        {"A path is useful when the remote subsystem is not configured.", "便利です", "役"},
        {"This option is only useful when debugging.", "役に立", "便利"},
        {"This program is useful for finding errors.", "役立", "便利"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// What one is forced to do is done by force: the one forced takes に and the act is said in
// the causative, conjugated as the clause (読み直させます, 使わせてください).
TEST(SystemDictionary, ForcedActIsCausative) {
    const SaysCase cases[] = {
        {"This option forces mandb to delete previous databases.",
         "mandbに強制的に以前のデータベースを削除させます", "ように"},
        {"Force the program to exit.", "プログラムに強制的に終了させてください", "ように"},
        {"The flag will force the system to use the old version.",
         "システムに強制的に旧バージョンを使わせます", "ように"},
        // (what is forced done is done by force, no causative)
        {"The -D option forces all directories to be optimized.", "強制的に最適化します",
         "させ"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An act that tells a program to do a thing is when the program does it (…を指定すると、
// プログラムは…を表示します); no one is taught (教えます).
TEST(SystemDictionary, ActTellsProgramToDo) {
    const SaysCase cases[] = {
        {"Specifying the option will tell the program to display the names.",
         "オプションを指定すると、プログラムは名前を表示します", "教え"},
        {"Setting this variable tells the program to print the output.",
         "この変数を設定すると、プログラムは出力を", "教え"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "inside"/"outside" after "be" with a noun phrase after them say where the subject is, in that
// noun phrase (ディレクトリの外にあります); with nothing after them they are where it is.
TEST(SystemDictionary, BeInsideOrOutsideANounPhrase) {
    const SaysCase cases[] = {
        {"The file is outside the directory.", "ファイルはディレクトリの外にあります",
         "外にありますディ"},
        {"The file is inside the directory.", "ファイルはディレクトリの中にあります",
         "中にありますディ"},
        {"The cat is outside.", "外", "の外"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// Two adjectives each with its own article before one noun are two things, each said with the
// noun (短い名前と長い名前), no article or adjective left joined; one article before both still
// makes one thing.
TEST(SystemDictionary, AdjectivesEachWithItsOwnArticle) {
    const SaysCase cases[] = {
        {"It takes a short and a long name.", "短い名前と長い名前を取ります"},
        {"It returns a positive or a negative number.", "正の数または負の数を返します"},
        {"It needs a new and an old file.", "新しいファイルと古いファイルが必要です"},
        {"It is a lightweight and flexible processor.", "軽量で柔軟なプロセッサ", "プロセッサと"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// An infinitive of handling closing a noun phrase, its object left out, says what is to be done
// to that noun, said before it (表示するジャーナル行の数); the time an act takes stays the act's.
TEST(SystemDictionary, InfinitiveOfHandlingAfterItsNoun) {
    const SaysCase cases[] = {
        {"It controls the number of journal lines to show.", "表示するジャーナル行の数",
         "表示するために"},
        {"It finds out the command and arguments to run.", "実行するコマンドと引数を調べます"},
        {"It lists the files to copy.", "コピーするファイルを一覧表示します"},
        {"It takes a long time to build.", "ビルドするのに", "ビルドする長い"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}

// "last" between be and a participle says when the act was done the last time (最後に), not
// the verb "last" (続く) nor a state of being last, and leaves the rest of the clause whole.
TEST(SystemDictionary, LastBeforeAParticiple) {
    const SaysCase cases[] = {
        {"The file was last modified in 2020.", "最後に変更されました", "続"},
        {"make updates a target if it depends on files that have been modified since the "
         "target was last modified, or if the target does not exist.",
         "ターゲットが最後に変更されて以来", "続"},
        {"Show when the file was last changed.", "ファイルが最後に変更されたとき", "続"},
    };
    expectSaysWithSystemDictionary(std::begin(cases), std::end(cases));
}
