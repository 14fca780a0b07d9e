// Noun phrases, word choice and the Japanese surface of the transfer: how "or" joins nouns,
// the particle of a passive's agent, compounds and quantities, senses chosen by context.

#include <gtest/gtest.h>

#include "invariants.h"
#include "wb/engine/transfer.h"

using namespace wb::engine;

namespace {

}  // namespace

TEST(Transfer, NounPhrasesAndParticles) {
    Transfer t({testLexicon("noun-phrase-lexicon.tsv"), testLexicon("long-prose-lexicon.tsv"),
                testLexicon("prose-lexicon.tsv"), testLexicon("fixture-lexicon.tsv")});
    const PoliteCase cases[] = {
        // "or" between nouns of a statement is または; a question offers a choice with か;
        // two things denied together are joined by や, in a licence by または.
        {"You may copy the file or the license.",
         "ファイルまたはライセンスをコピーすることができます。"},
        {"Do you want tea or coffee?", "あなたはお茶かコーヒーが欲しいですか。"},
        {"You cannot copy the file or the directory.",
         "ファイルやディレクトリをコピーできません。"},
        {"The file or the directory is not copied.",
         "ファイルやディレクトリはコピーされません。"},
        {"You may not copy the Software or the license.",
         "ソフトウェアまたはライセンスをコピーしてはなりません。"},
        // The agent of a passive: によって for a cause or a maker whatever the noun, for a
        // person or a program; a means stays で.
        {"The damage was caused by misuse.", "損害は誤用によって引き起こされました。"},
        {"Every program is threatened by patents.",
         "すべてのプログラムは特許によって脅かされています。"},
        {"The file was copied by the user.", "ファイルはユーザーによってコピーされました。"},
        {"The file was copied by key.", "ファイルはキーでコピーされました。"},
        // A noun naming a kind of thing after a determiner and a singular noun is the
        // compound's head, not a verb; after a plural noun it is the verb. A verb naming the
        // command or option is its name, kept as written; a noun is translated, but for the
        // name of a standard utility that is a common noun.
        {"Execute the update command.", "updateコマンドを実行してください。"},
        {"The update command copies the file.", "updateコマンドはファイルをコピーします。"},
        {"Execute the network command.", "ネットワークコマンドを実行してください。"},
        {"The time command copies the file.", "timeコマンドはファイルをコピーします。"},
        {"The users command the program.", "ユーザーはプログラムを命じます。"},
        // Before a noun 大きい and 小さい are written 大きな and 小さな; as a predicate they
        // stay as they are.
        {"The large file is small.", "大きなファイルは小さいです。"},
        // "entire" follows its noun (行全体).
        {"Use the entire line.", "行全体を使用してください。"},
        // "more than one": two or more (複数), never 1つ以上; "the last one" is a thing said
        // before, not anyone.
        {"When more than one archive is given, the last one is used.",
         "複数のアーカイブが与えられた場合は、最後のものは使用されます。"},
        // A list closed inside its last item's "of" phrase ends after that phrase; a list
        // closed by and/or after commas says 、および / 、または.
        {"Keep the notice, this list of conditions and the license.",
         "通知、この条件の一覧、およびライセンスを保持してください。"},
        {"Keep the notice, the key and the license.",
         "通知、キー、およびライセンスを保持してください。"},
        // An "of" phrase on the last of three bare nouns belongs to them all; with a
        // determiner on each item it stays on its own.
        {"The license does not grant the trademarks, marks, or logos of the user.",
         "ライセンスは、ユーザーの商標、マーク、またはロゴを付与しません。"},
        {"Keep the notice, the license and the copy of the file.",
         "通知、ライセンス、およびファイルのコピーを保持してください。"},
        // "a (large, small) number of": the quantity before its noun; "the number of" counts.
        {"A number of files were copied.", "多数のファイルがコピーされました。"},
        {"A large number of users keep the file.", "多数のユーザーがファイルを保持します。"},
        // "both A and B": the two things, then 両方.
        {"You may copy both the file and the license.",
         "ファイルとライセンスの両方をコピーすることができます。"},
        {"A small number of users keep the file.", "少数のユーザーがファイルを保持します。"},
        {"The number of files is large.", "ファイルの数は大きいです。"},
        // "for" after be and an adjective is what the quality holds for (に); "for each" is
        // each thing it is done for (について).
        {"The key is mandatory for large files.", "キーは大きなファイルに必須です。"},
        {"The option is useful for the user.", "オプションはユーザーに有用です。"},
        {"You may charge a fee for each copy.", "各コピーについて料金を請求することができます。"},
        {"For each of those files, the user keeps the license.",
         "それらの各ファイルについて、ユーザーはライセンスを保持します。"},
        // "each of those": 各 right before its noun.
        {"Each of those files is copied.", "それらの各ファイルはコピーされます。"},
        // "to the extent": within that range (で), said before what there is with the comma it
        // had; an adjective after its noun modifies it.
        {"There is no warranty, to the extent permitted by law.",
         "法律で許可される範囲で、保証はありません。"},
        {"The provision is changed only to the extent necessary.",
         "規定は必要な範囲でのみ変更されます。"},
        // "kinds of works": the kind before what it is a kind of; "the kind of the file" is
        // the file's.
        {"The license is for software and other kinds of works.",
         "ライセンスはソフトウェアやその他の種類の作品のためのものです。"},
        {"This type of file is copied.", "この種類のファイルはコピーされます。"},
        {"Keep the kind of the file.", "ファイルの種類を保持してください。"},
        // After be, "for" and "about" describe the noun; after "there is", "for" says where.
        {"It is a license for software.", "それはソフトウェアのためのライセンスです。"},
        {"This is a document about the license.", "これはライセンスについての文書です。"},
        {"There is no warranty for the program.", "プログラムには保証はありません。"},
        // "any" denied by the clause or by "without": いかなる…も; elsewhere unsaid.
        {"The license does not grant any rights.", "ライセンスはいかなる権利も付与しません。"},
        {"The program is distributed without any warranty.",
         "プログラムはいかなる保証もなしに配布されます。"},
        {"If any file is copied, the program stops.",
         "ファイルがコピーされた場合、プログラムは停止します。"},
        // A word in -ing before its object, or after a plural noun before its phrase, is a
        // participle phrase ("lines containing the pattern"), not a compound.
        {"Keep the license for the user copying the file.",
         "ファイルをコピーするユーザーのためにライセンスを保持してください。"},
        {"Remove the files containing the pattern.", "パターンを含むファイルを削除してください。"},
        // A Japanese verb that takes what it bears on with に.
        {"Remove the files matching the pattern.",
         "パターンに一致するファイルを削除してください。"},
        {"The change affects all users.", "変更はすべてのユーザーに影響します。"},
        // "all other": 他のすべての.
        {"Remove all other files.", "他のすべてのファイルを削除してください。"},
        // "must be": でなければならない (never ではなければ).
        {"The value must be valid.", "値は有効でなければなりません。"},
        {"The value must be a number.", "値は数でなければなりません。"},
        // Before a noun a comparative takes より; after it, than says より.
        {"Use an older version.", "より古いバージョンを使用してください。"},
        {"The file is larger than the limit.", "ファイルは制限より大きいです。"},
        // Compared with "any other", it is every other one (他のどの…よりも, とも).
        {"The file is larger than any other file.", "ファイルは他のどのファイルよりも大きいです。"},
        // Where a thing is included or kept takes に; where something is done, で.
        {"The notice is included in the license.", "通知はライセンスに含められます。"},
        {"The notice must be preserved in all copies.",
         "通知はすべてのコピーに保持しなければなりません。"},
        {"The file is opened in the window.", "ファイルは窓で開かれます。"},
        // "support for X": X's support wherever the phrase stands; "read the manual for X"
        // is what the reader looks it up for.
        {"The version adds support for the network.",
         "バージョンはネットワークのサポートを加えます。"},
        {"Read the manual for the license.", "ライセンスについてはマニュアルを読んでください。"},
        // (So is a part or a property "for" a thing: its own, の.)
        {"The page for the file is large.", "ファイルのページは大きいです。"},
        {"The page for -n is large.", "-nのページは大きいです。"},
        // ... and so does "a limit on X" (Xの制限), wherever the noun stands.
        {"The user keeps a limit on the number of files.",
         "ユーザーはファイルの数の制限を保持します。"},
        // "a minute" is one of the unit; "a long time" counts nothing.
        {"The installation takes a minute.", "インストールは1分かかります。"},
        {"The installation takes a long time.", "インストールは長い時間かかります。"},
        // A noun phrase in brackets after a noun names it again, in brackets after it.
        {"Copy the file (the license) to the disk.",
         "ファイル（ライセンス）をディスクにコピーしてください。"},
        {"The file (the license) is copied.", "ファイル（ライセンス）はコピーされます。"},
        // (An adverb of time may open it: what it is now, or usually.)
        {"For the file (now the license), the key is copied.",
         "ファイル（現在のライセンス）については、キーはコピーされます。"},
        {"The file (typically the license) is copied.", "ファイル（通常はライセンス）はコピーされます。"},
        // (An example after e.g. or such as is said with など, a restatement after i.e. with つまり.)
        {"Copy the file (e.g., the license) to the disk.",
         "ファイル（ライセンスなど）をディスクにコピーしてください。"},
        {"Copy the file (i.e. the license) to the disk.",
         "ファイル（つまりライセンス）をディスクにコピーしてください。"},
        {"Copy the file (such as the license) to the disk.",
         "ファイル（ライセンスなど）をディスクにコピーしてください。"},
        {"Copy the file (like the license) to the disk.",
         "ファイル（ライセンスなど）をディスクにコピーしてください。"},
        // (after "or" the alternative, after "and" what comes with it)
        {"Copy the file (and the license) to the disk.",
         "ファイル（およびライセンス）をディスクにコピーしてください。"},
        // "neither A nor B": AもBも, the verb denied, as subject or object.
        {"Neither the file nor the key is copied.", "ファイルもキーもコピーされません。"},
        {"Copy neither the file nor the key.", "ファイルもキーもコピーしないでください。"},
        // A statement's "you" is the reader and goes unsaid; a question keeps it (above), and
        // so does "you" joined to another subject.
        {"You may copy the file.", "ファイルをコピーすることができます。"},
        {"You and the user may copy the file.",
         "あなたとユーザーはファイルをコピーすることができます。"},
        // The topic of a long sentence is set off by a comma when much of its clause
        // follows; a short sentence, or a verb alone after the topic, keeps none.
        {"The license is the only right granted under this license to the user.",
         "ライセンスは、このライセンスの下でユーザーに付与される唯一の権利です。"},
        {"If the user opens the window of the program, the file is copied.",
         "ユーザーがプログラムの窓を開く場合は、ファイルはコピーされます。"},
        {"The file is copied.", "ファイルはコピーされます。"},
        // What is found is 見つかる, not the passive of 見つける.
        {"If the file is not found, the program stops.",
         "ファイルが見つからない場合、プログラムは停止します。"},
        // "within": inside a thing (内で, 内に where it is kept), within a time (以内に).
        {"The file is copied within the window.", "ファイルは窓内でコピーされます。"},
        {"The key is stored within the file.", "キーはファイル内に保存されています。"},
        {"The file is copied within a minute.", "ファイルは1分以内にコピーされます。"},
        // A licence names its reader in a subordinate clause too (あなたが); elsewhere the
        // reader there goes unsaid.
        {"If you copy the file, you must keep the license.",
         "ファイルをコピーする場合は、ライセンスを保持しなければなりません。"},
        {"If you copy the file, the program stops.",
         "ファイルをコピーする場合、プログラムは停止します。"},
        // Before 場合 an adjective written with の keeps it (空の場合), others take な.
        {"If the file is empty, the program stops.",
         "ファイルが空の場合、プログラムは停止します。"},
        {"The program stops only if the file is empty.",
         "ファイルが空の場合にのみ、プログラムは停止します。"},
        // (what a thing has only then is said after it, …には、…場合にのみ)
        {"The program only has a key if the file is empty.",
         "プログラムには、ファイルが空の場合にのみキーがあります。"},
        {"If the key is valid, the program stops.", "キーが有効な場合、プログラムは停止します。"},
        // (a noun with its phrase before the copula joins with の too, never な)
        {"If the key is the same file for a window, the program stops.",
         "キーが窓のための同じファイルの場合、プログラムは停止します。"},
        // "two or more", "one or more": at least that many (以上); "more than one" is 複数.
        {"Two or more files are copied.", "2つ以上のファイルはコピーされます。"},
        {"One or more files are copied.", "1つ以上のファイルはコピーされます。"},
        {"More than one file is copied.", "複数のファイルはコピーされます。"},
        // "more than N" leaves N out (を超える, alone 超); "less/fewer than N" is 未満.
        {"More than 10 files are copied.", "10個を超えるファイルはコピーされます。"},
        {"The program uses more than 100 megabytes of memory.",
         "プログラムは100メガバイトを超えるメモリを使用します。"},
        {"The copy takes more than 10 minutes.", "コピーは10分超かかります。"},
        {"Fewer than 3 files are copied.", "3つ未満のファイルはコピーされます。"},
        // What describes the noun comes before すべての: a participle said as a verb, a
        // possessive, a clause without its pronoun whose subject has one (a quality said with
        // な or の stays after it).
        {"All copied files are large.", "コピーされたすべてのファイルは大きいです。"},
        {"The programs copy all their files.",
         "プログラムはそのすべてのファイルをコピーします。"},
        {"The program opens every file your user copies.",
         "プログラムはユーザーがコピーするすべてのファイルを開きます。"},
        // A participle spelled as its base form before from or by describes the noun; a noun
        // after a count and another noun before a modal closes the subject's compound.
        {"The name set by the user is copied.", "ユーザーによって設定される名前はコピーされます。"},
        {"More than one program name may be copied.",
         "複数のプログラム名はコピーすることができます。"},
        // A verb of finding out or saying takes what as the question it asks.
        {"Print what the program will copy.", "プログラムが何をコピーするかを印刷します。"},
        {"Print which file to copy.", "どのファイルをコピーするかを印刷します。"},
        // "other" closing a list joined by and/or is the rest of the kind (その他の); alone it
        // stays 他の.
        {"The program copies other licenses.", "プログラムは他のライセンスをコピーします。"},
        // "one X ... another": ある X set against 別の X; another alone names the same kind.
        {"The program copies the file from one disk to another.",
         "プログラムはあるディスクから別のディスクにファイルをコピーします。"},
        // "A X is a Y ...": a kind of thing defined, とは; "The X is a Y" keeps は.
        {"A license is a file for the users.", "ライセンスとは、ユーザーのためのファイルです。"},
        {"The license is a file for the users.", "ライセンスはユーザーのためのファイルです。"},
        // A version number after after/before on a noun is a bound of the noun (より後の),
        // not a clause of time, before the sentence's verb.
        {"Programs after 2.0 will copy the file.",
         "2.0より後のプログラムはファイルをコピーします。"},
        // A noun named again after a comma, closing the sentence, says what the noun is
        // (…であるファイル); after a condition's comma the main clause follows.
        {"The program copies the file, the license of the user.",
         "プログラムは、ユーザーのライセンスであるファイルをコピーします。"},
        {"If the program copies the file, the program stops.",
         "プログラムがファイルをコピーする場合、プログラムは停止します。"},
        // A name after the kind of thing it names is said first; a file name with its
        // extension is one token of code, kept as written.
        {"Read the file INSTALL.", "INSTALLファイルを読んでください。"},
        {"Copy the file config.h.", "config.hファイルをコピーしてください。"},
        {"The option --verbose copies the file.", "--verboseオプションはファイルをコピーします。"},
        {"Copy the file foo.tar.gz or the file README.md.",
         "foo.tar.gzファイルまたはREADME.mdファイルをコピーしてください。"},
        // "version 2 or later": from that one on (以降), said of the numbered noun.
        {"Use version 2 or later.", "バージョン2以降を使用してください。"},
        // ("Python 2 libraries": a name and its version before a plural noun name the kind,
        // no count.)
        {"Python 2 files are removed.", "Python 2ファイルは削除されます。"},
        {"You may copy version 3 of the license or later.",
         "ライセンスのバージョン3以降をコピーすることができます。"},
    };
    expectPoliteTranslations(t, std::begin(cases), std::end(cases));
}

// Words of manuals and licences in the sense these texts use, as the system dictionary gives
// them.
TEST(SystemDictionary, DocumentationWordsInTheirSense) {
    std::string error;
    auto lex = loadSystemLexicon(WB_TRANSFER_SYSTEM_DIC, &error);
    ASSERT_TRUE(lex) << error;
    Transfer t({lex});
    const PoliteCase cases[] = {
        {"The contents of the file are shown.", "ファイルの内容は表示されます。"},
        {"If no key is given, use the entire line.",
         "キーが指定されていない場合は、行全体を使用します。"},
        {"The empty test is true.", "空のテストは真です。"},
        // What can be found in a place is there; what was found, or not, is 見つかる.
        {"More information can be found in the manual.", "詳しい情報はマニュアルにあります。"},
        {"The file was not found in the directory.",
         "ファイルはディレクトリで見つかりませんでした。"},
        {"A copy of the license can be found in the file COPYING.",
         "ライセンスのコピーがCOPYINGファイルにあります。"},
        {"Use the current working directory.", "現在の作業ディレクトリを使用してください。"},
        {"Print a brief help message and exit.",
         "簡単なヘルプメッセージを表示して終了します。"},
        {"The argument is optional.", "引数は省略可能です。"},
        {"Interpret the patterns as extended regular expressions.",
         "パターンを拡張正規表現として解釈します。"},
        // To ease a task is to make it easier, 容易にする.
        {"To ease porting, the API is similar to the API of zlib.",
         "移植を容易にするために、APIはzlibのAPIに似ています。"},
        {"Check the speed of the network connection.",
         "ネットワーク接続の速度を確認してください。"},
        // distribution: a system's (ディストリビューション) in manuals, the act with "of" or
        // in a licence (配布).
        {"Install the package from the unstable distribution.",
         "unstableディストリビューションからパッケージをインストールしてください。"},
        {"The distribution of the files is slow.", "ファイルの配布は遅いです。"},
        {"The license does not cover the distribution.", "ライセンスは配布には適用されません。"},
        // "free software" is the term; the foundation's name is kept as written.
        {"This program is free software.", "このプログラムはフリーソフトウェアです。"},
        {"The Free Software Foundation publishes the license.",
         "Free Software Foundationはライセンスを公開します。"},
        {"You may offer support for a fee.", "サポートを有料で提供することができます。"},
        {"The argument is mandatory.", "引数は必須です。"},
        {"Any litigation relating to this License may be brought only in the courts of a "
         "jurisdiction where the defendant maintains its principal place of business.",
         "このライセンスに関する訴訟は、被告がその主たる事業所を置く法域の裁判所でのみ"
         "提起することができます。"},
        {"Run the upgrade command.", "upgradeコマンドを実行してください。"},
        {"Set the maximum number of connections.", "接続の最大数を設定してください。"},
        {"Specify a comma-separated list of file names.",
         "ファイル名のカンマ区切りの一覧を指定します。"},
        {"All other arguments are passed to the program.",
         "他のすべての引数はプログラムに渡されます。"},
        {"Lines beginning with a hash are ignored.", "ハッシュ記号で始める行は無視されます。"},
        {"An empty string disables the check.", "空文字列はチェックを無効にします。"},
        {"The behavior of the command depends on the value of the variable.",
         "コマンドの動作は、変数の値によって異なります。"},
        {"This value must be a positive integer.", "この値は正の整数でなければなりません。"},
        {"The results are sorted in alphabetical order.",
         "結果はアルファベット順に並べ替えられます。"},
        {"The number of retries is controlled by this setting.",
         "再試行の回数はこの設定によって制御されます。"},
        {"The guide describes the system requirements in detail.",
         "ガイドは必要動作環境を詳しく説明します。"},
        {"The last modification time of the file is updated.",
         "ファイルの最終更新時刻は更新されます。"},
        {"The files in the current directory are listed.",
         "現在のディレクトリのファイルは一覧表示されます。"},
        {"Each entry in the table has a unique identifier.",
         "テーブルの各項目には一意の識別子があります。"},
        {"The copyright holders disclaim all warranties with regard to this software.",
         "著作権者はこのソフトウェアに関してすべての保証を否認します。"},
        {"The user guide contains a description of each command.",
         "ユーザーガイドには、各コマンドの説明が含まれています。"},
        {"The option may be given more than once.", "オプションは複数回指定することができます。"},
        {"The exit code is nonzero on failure.", "終了コードは失敗時に0以外です。"},
        {"Known issues are listed in the release notes.",
         "既知の問題はリリースノートに記載されます。"},
        {"Out of memory.", "メモリ不足。"},
        {"The source files are compiled into a single executable.",
         "ソースファイルは1つの実行ファイルにコンパイルされます。"},
        {"Debug information is written to the log file.",
         "デバッグ情報はログファイルに書き込まれます。"},
        {"Download the latest release from the official website.",
         "公式のWebサイトから最新のリリースをダウンロードしてください。"},
        {"Open a terminal window.", "端末ウィンドウを開いてください。"},
        // A size written with its symbol is a unit like any other (2 GB以上の).
        {"The installation requires at least 2 GB of free disk space.",
         "インストールは少なくとも2 GBの空きディスク容量が必要です。"},
        {"Neither the name of the copyright holder nor the names of its contributors may be "
         "used to endorse products derived from this software.",
         "著作権者の名前もそのコントリビューターの名前もこのソフトウェアから派生している製品を推奨"
         "するために使用してはなりません。"},
        {"A work based on the Program is a derivative work.",
         "プログラムに基づく作品が派生作品です。"},
        {"The terms for copying, distribution and modification follow.",
         "複製、配布、および変更の条件は従います。"},
        {"The recipient may not restrict the exercise of the rights.",
         "受領者は権利の行使を制限しないかもしれません。"},
        {"Suppress error messages about nonexistent or unreadable files.",
         "存在しないファイルまたは読み取れないファイルについてのエラーメッセージを抑制します。"},
        {"Ignore case distinctions in patterns and input data.",
         "パターンと入力データで大文字と小文字の区別を無視してください。"},
        {"Treat the file as binary.", "ファイルをバイナリとして扱ってください。"},
        {"The syntax of numeric values is predefined.", "数値の値の構文は定義済みです。"},
        {"A newline is printed.", "改行が出力されます。"},
        {"The documentation has been updated to reflect these changes.",
         "説明書はこれらの変更を反映するように更新されました。"},
        {"This change breaks backward compatibility.", "この変更は後方互換性を壊します。"},
        {"Write the output to the named file.", "出力を指定されたファイルに書き込みます。"},
        {"The argument must follow the option letter without any intervening whitespace.",
         "引数は間に空白を入れずにオプションの文字の後に続かなければなりません。"},
        {"Run the installer.", "インストーラーを実行してください。"},
        {"The connection to the server was lost.", "サーバーへの接続は切断されました。"},
        {"You may distribute copies of the Work in any medium, with or without modifications.",
         "任意の媒体で変更の有無にかかわらず仕事のコピーを配布することができます。"},
        {"You may add Your own attribution notices.", "自分の帰属表示を追加することができます。"},
        {"Use the trade names, trademarks, service marks, or product names of the Licensor.",
         "ライセンサーの商号、商標、サービスマーク、または製品名を使用してください。"},
        {"You are not required to accept this License in order to receive a copy of the Program.",
         "プログラムのコピーを受け取るためにこのライセンスを受け入れる必要はありません。"},
        {"The output is covered only if the output constitutes a covered work.",
         "出力は、出力が対象作品を構成する場合にのみ対象とされます。"},
        {"Comments may appear within the file.",
         "コメントはファイル内で表示されることがあります。"},
        {"The option may be given several times.", "オプションは複数回指定することができます。"},
        {"The results are printed.", "結果は表示されます。"},
        {"Print the matching lines.", "一致する行を出力します。"},
        {"The resulting package has no dependency on any other package.",
         "結果のパッケージは他のパッケージに依存しません。"},
        {"Symbolic links are followed.", "シンボリックリンクはたどられます。"},
        {"A trailing slash is added to directory names.",
         "末尾のスラッシュがディレクトリ名に追加されます。"},
        {"The configuration is stored in a hidden directory.",
         "設定は隠しディレクトリに保存されています。"},
        {"Permission is hereby granted, free of charge, to any person obtaining a copy of this "
         "software.",
         "許可は、このソフトウェアのコピーを入手するすべての人にここに無償で付与されます。"},
        {"This software is provided by the copyright holders as is.",
         "このソフトウェアは著作権者によって現状のまま提供されます。"},
        // What a command does is described (表示します); a step the reader takes is asked.
        {"Print the list of files.", "ファイルの一覧を表示します。"},
        {"Print the list of files before you delete them.",
         "削除する前に、ファイルの一覧を表示してください。"},
        // (A step joined to it by ", but" says what the command does too.)
        {"Print the actions that would be taken if the script is invoked, but take no action.",
         "スクリプトが呼び出された場合は、行われる操作を出力しますが、操作を行いません。"},
        // A count after the adjective that places it: 最初の10行; the lines of a file are
        // part of it (各ファイルの最初の10行), "10 lines of text" a quantity of it.
        {"Print the first 10 lines of each file.", "各ファイルの最初の10行を出力します。"},
        {"The last two files are copied.", "最後の2つのファイルはコピーされます。"},
        {"Print 10 lines of text.", "10行のテキストを出力します。"},
        // "easy/hard to" + a verb with nothing of its own: how readily it is done to the
        // subject (覚えやすい, 読みにくい); "it is easy to" keeps the act as the subject.
        {"The options are easy to remember.", "オプションは覚えやすいです。"},
        {"This format is hard to read.", "この形式は読みにくいです。"},
        {"It is easy to change the settings.", "設定を変更するのは簡単です。"},
        // So do a comparative and convenient, the comparison left to the verb; with than it
        // stays a comparison; made easier, the object's act is said by the verb (解析しやすくする).
        {"Long options are more convenient to remember, but take time to type.",
         "長いオプションは覚えやすいですが、入力するのに時間がかかります。"},
        {"The output is easier to read.", "出力は読みやすいです。"},
        {"The options are easier to read than the code.",
         "オプションはコードより簡単に読むことができます。"},
        {"The option makes the output easier to parse by other programs.",
         "オプションは、出力を他のプログラムで解析しやすくします。"},
        // "the same X as Y", "a different X from Y": what it is set beside before the
        // adjective and its noun (Yと同じX, Yと異なるX).
        {"Use the same name as the original file.", "元のファイルと同じ名前を使ってください。"},
        {"The files are read in the same order as the letters.",
         "ファイルは、文字と同じ順序で読み込まれます。"},
        {"Store the backup on a different disk from the data.",
         "データとは異なるディスクにバックアップを保存してください。"},
        {"The output is the same as the input.", "出力は入力と同じです。"},
        {"The speed is the same for all levels.", "速度はすべてのレベルで同じです。"},
        // What something becomes takes に, a state as the adverb of なる (空になる, 利用できる
        // ようになる).
        {"The option becomes the default.", "オプションはデフォルトになります。"},
        {"The file becomes empty.", "ファイルは空になります。"},
        // What something remains is the state it is left in (空のまま).
        {"The file remains empty.", "ファイルは空のままです。"},
        {"The option remains valid after the update.", "オプションは更新の後に有効なままです。"},
        {"It becomes available when the build is complete.",
         "ビルドが完了するとき、利用できるようになります。"},
        // A role after "as" keeps its own phrase with for/on/about.
        {"This document serves as a reference for developers.",
         "この文書は開発者向けの参照として役立ちます。"},
        // Outside a subject, a plural noun after a bare singular noun is the compound's head,
        // whatever verb in -s it can also be.
        {"Enclose entry names in double quotes.", "二重引用符で項目の名前を囲んでください。"},
        // "of any kind" after a denial or "without": no such thing of any kind (いかなる種類の
        // 保証も), also shared by two nouns; elsewhere any kind at all (あらゆる種類の).
        {"The software is distributed without warranties of any kind.",
         "ソフトウェアはいかなる種類の保証もなしに配布されます。"},
        {"The licensor provides the work without warranties or conditions of any kind.",
         "ライセンサーは、いかなる種類の保証または条件もなしに作品を提供します。"},
        {"Files of any kind are accepted.", "あらゆる種類のファイルは受け付けられます。"},
        // Where a thing is created or extracted takes に.
        {"Create a directory in your home directory.",
         "ホームディレクトリにディレクトリを作成してください。"},
        {"Extract the archive in the directory.", "ディレクトリにアーカイブを展開してください。"},
        // A subject named again between commas before its verb (a value or an option alone
        // too): in brackets after it; a list stays a list.
        {"Bash, the GNU shell, reads the file.", "Bash（GNUシェル）はファイルを読み込みます。"},
        {"The default size, 512, is used.", "デフォルトのサイズ（512）は使われます。"},
        {"The first option, --force, copies files.",
         "最初のオプション（--force）はファイルをコピーします。"},
        {"The program, a small utility, copies files.",
         "プログラム（小さなユーティリティ）はファイルをコピーします。"},
        {"The file, the key and the license are copied.",
         "ファイル、キー、およびライセンスはコピーされます。"},
        // "everyone in the group": who of it (グループの皆), not where the verb happens.
        {"The file is sent to everyone in the list.", "ファイルは一覧の皆に送られます。"},
        // "complete" before its noun is 完全な (after be: 完了); advantages over X are
        // advantages against X (に対する); Unix is kept as written.
        {"Read the complete manual.", "完全なマニュアルを読んでください。"},
        {"These programs have advantages over their Unix counterparts.",
         "これらのプログラムには、そのUnixの対応するものに対する利点があります。"},
        // A name in quotes after a noun is what it is called, in quotes after it, whether the
        // noun is also a verb or one that starts compounds.
        {"Copy the file 'fontnames' to the directory.",
         "ファイル「fontnames」をディレクトリにコピーしてください。"},
        {"Edit the option 'fontnames'.", "オプション「fontnames」を編集してください。"},
        // An option named by an adjective keeps its name; the adjective elsewhere is said.
        {"The verbose option prints more messages.",
         "verboseオプションはより多くのメッセージを表示します。"},
        {"A quiet room is better.", "静かな部屋がより良いです。"},
        // "some" standing alone is a part of the things (一部); before a noun, いくつかの.
        {"Some are kept.", "一部は保管されます。"},
        {"Some files are kept.", "一部のファイルは保持されます。"},
        // A fault with or in something is that thing's (コードの問題).
        {"There is a problem with the code.", "コードの問題があります。"},
        {"If you find an error in the manual, please report it.",
         "マニュアルのエラーを見つけた場合は、報告してください。"},
        // "one of" a determined phrase is a part said after the whole (ファイルの1つ,
        // ユーザーの1人), and so is "any of" a phrase with its owner (その条項のいずれか).
        {"One of the files is missing.", "ファイルの1つは欠けています。"},
        {"One of the users keeps the file.", "ユーザーの1人はファイルを保持します。"},
        // (one of them to be chosen, in an instruction or under a modal, or one a thing is
        // joined or matched with: いずれか)
        {"Use one of these commands.", "これらのコマンドのいずれかを使ってください。"},
        {"The option is combined with one of these commands.",
         "オプションはこれらのコマンドのいずれかで組み合わせられます。"},
        {"One of the files must be given.", "ファイルのいずれかは指定しなければなりません。"},
        {"To open the window, use one of these keys.",
         "ウィンドウを開くには、これらのキーのいずれかを使用してください。"},
        // (denied, "any of the" things is not one of them: どの…も)
        {"The program does not use any of the options.", "プログラムはどのオプションも使いません。"},
        // (what can be done with any one of a kind, whichever: 任意の)
        {"You can read the files with any editor.", "任意のエディターでファイルを読み込むことができます。"},
        // (a place or a manner of what holds whichever one it is: どの…でも; of any other
        // way, the other one)
        {"The files are kept in any directory.", "ファイルはどのディレクトリにも保持されます。"},
        {"The program stops in any window.", "プログラムはどのウィンドウでも停止します。"},
        {"The files are kept in any other directory.", "ファイルは他のディレクトリに保持されます。"},
        {"If you comply with any of its terms, the license continues.",
         "あなたがその条項のいずれかに従う場合、ライセンスは続行します。"},
        // "about"/"approximately" before a quantity is 約, also before "of", after be and
        // opening the sentence.
        {"The program uses about 10 MB of memory.", "プログラムは約10 MBのメモリを使用します。"},
        {"The file is about 2 GB.", "ファイルは約2 GBです。"},
        {"Approximately 100 files were copied.", "約100個のファイルはコピーされました。"},
        // Characters and columns count as units (14文字); a unit right after a number, or
        // joined to it by a hyphen, counts and describes the noun (32ビットのCRC).
        {"The name is limited to 14 characters.", "名前は14文字に制限されています。"},
        {"It uses a 32 bit CRC.", "32ビットのCRCを使用します。"},
        {"Use a 64-bit build.", "64ビットのビルドを使用してください。"},
        // After a or an a number is the value the noun has, no count (0の値); after the, a
        // year is one (1997年の), and a year with its s a decade (1990年代).
        {"The program returns a 0 value.", "プログラムは0の値を返します。"},
        {"The program copies the 10 files.", "プログラムは10個のファイルをコピーします。"},
        {"The file is copied in the 1997 version.",
         "ファイルは1997年のバージョンにコピーされます。"},
        {"The file has changed since the 1990s.", "ファイルは1990年代以降変わりました。"},
        // The number of a plain noun of one or two kanji is one word (行数); others keep の;
        // a count of acts is 回数.
        {"The number of characters is limited.", "文字数は制限されています。"},
        {"Print the number of files.", "ファイルの数を表示します。"},
        {"Print the number of retries.", "再試行の回数を表示します。"},
        {"Set the number of times.", "回数を設定してください。"},
        // Words of building and caching; an adverb such as essentially between be and its
        // complement.
        {"Decompression speed is essentially the same.", "展開の速度は基本的に同じです。"},
        {"The downside is the size of preprocessed files.",
         "欠点は前処理されたファイルのサイズです。"},
        {"The code has been optimized.", "コードは最適化されました。"},
        // "make" and "configure" as nouns are the programs, kept as written; as verbs they
        // stay verbs.
        {"You can use make with the file.", "ファイルでmakeを使うことができます。"},
        {"This will make the program faster.", "これにより、プログラムが速くなります。"},
        {"The configure script checks the system.", "configureスクリプトはシステムを確認します。"},
        {"You can configure the options in the file.", "ファイルでオプションを設定できます。"},
    };
    expectPoliteTranslations(t, std::begin(cases), std::end(cases));
}

// Noun phrases of documentation as the system dictionary reads them: compounds, bounds of a
// quantity, nouns sharing a head, acts after a preposition.
TEST(SystemDictionary, NounPhrasesOfDocumentation) {
    std::string error;
    auto lex = loadSystemLexicon(WB_TRANSFER_SYSTEM_DIC, &error);
    ASSERT_TRUE(lex) << error;
    Transfer t({lex});
    const PoliteCase cases[] = {
        // Set apart from "any other" thing, it is from every other one (他のどの…とも).
        {"These titles must be distinct from any other section titles.",
         "これらのタイトルは他のどのセクションのタイトルとも異ならなければなりません。"},
        // In a subject, nouns in their base form up to the verb are one compound, whatever
        // verb they can also be.
        {"The adduser package includes the commands.",
         "adduserパッケージにはコマンドが含まれています。"},
        {"The backup step takes ten minutes.", "バックアップ手順は10分かかります。"},
        {"The version control method may be selected.",
         "バージョン管理の方法は選択することができます。"},
        // Outside a subject, after a determiner, a noun in its base form before another noun
        // is part of the compound, whatever verb it can also be.
        {"The size of the cache can be changed with the max size setting.",
         "キャッシュのサイズは、最大サイズ設定で変更できます。"},
        {"Change the file size limit.", "ファイルサイズ制限を変更してください。"},
        // (and after a preposition without a determiner, before the next phrase or the end)
        {"The documentation is in texinfo form in the doc directory.",
         "説明書はtexinfo形式でdocディレクトリにあります。"},
        // What a thing has (its version, maintainer, contents) takes the loanword or name
        // before it with の; a kind of thing, or a version named by its "of", stays one compound.
        {"The kernel version and the findutils maintainer are shown.",
         "カーネルのバージョンとfindutilsのメンテナーは表示されます。"},
        {"The kernel module shows the GNU version of the program.",
         "カーネルモジュールはプログラムのGNUバージョンを表示します。"},
        {"The program output and the PDF output are shown.", "プログラムの出力とPDF出力は表示されます。"},
        // A thing's own "its" after its subject goes unsaid; after a subject with a phrase
        // naming another thing, it stays.
        // (so does the they of a clause on an order or a way, outside the subject)
        {"The files are executed in the order they appear in the configuration.",
         "ファイルは、設定に表示される順序で実行されます。"},
        {"The program reads its input from the file.", "プログラムはファイルから入力を読み込みます。"},
        {"The owner of the file can change its permissions.", "ファイルの所有者はその権限を変更できます。"},
        // A plural noun with its phrase before the subject's verb is a noun, whatever verb
        // in -s it can also be.
        {"Several fixes in the library were released.",
         "ライブラリの複数の修正はリリースされました。"},
        {"Programs built with this option should link with the library.",
         "このオプションでビルドされるプログラムはライブラリでリンクするべきです。"},
        // ... and so is a participle in -ed alone before the subject's be or modal.
        {"The settings used are shown.", "使われる設定は表示されます。"},
        // ... or with its own clause of time before the subject's verb.
        {"The settings used when compressing a file determine the speed.",
         "ファイルを圧縮するときに使われる設定は速度を決定します。"},
        // "a minimum/maximum of N": 最低N, 最大N; a duration keeps its verb (かかる).
        {"The backup takes a minimum of 10 minutes.", "バックアップは最低10分かかります。"},
        // The time an act takes: するのに (完了するのに最低10分かかります, 入力するのに時間が
        // かかります).
        {"The step takes a minimum of 10 minutes to complete.",
         "手順は完了するのに最低10分かかります。"},
        {"The cache holds a maximum of 5 files.", "キャッシュは最大5つのファイルを保持します。"},
        {"The cache holds a total of 5 files.", "キャッシュは合計5つのファイルを保持します。"},
        {"Set the minimum of the values.", "値の最小を設定してください。"},
        // Two bare nouns joined by and/or share the plural noun after the second, whatever
        // verb it can also be, said after each in Japanese and once after names; a clause
        // after "and" stays a clause.
        {"Install the source and binary packages.",
         "ソースパッケージとバイナリパッケージをインストールしてください。"},
        {"The package includes the adduser and deluser commands.",
         "パッケージには、adduserとdeluserコマンドが含まれています。"},
        {"He copies the file and users edit files.",
         "彼はファイルをコピーし、ユーザーはファイルを編集します。"},
        // After a preposition an -ing verb before a plain noun is the act (作成すること);
        // its purpose is ための after the verb.
        {"This is a tool for creating and removing packages.",
         "これはパッケージを作成および削除するためのツールです。"},
        {"Use this option for creating packages.",
         "パッケージを作成するためにこのオプションを使ってください。"},
        // The infinitive after the object of a verb says what a command, a mechanism or a
        // duty is there to do, and, its object left out, what is done to the noun; after
        // run, use or need it stays the purpose.
        {"The script issues the commands to recompile them.",
         "スクリプトは再コンパイルするコマンドを発行します。"},
        {"The holder has no obligation to provide support.",
         "所有者はサポートを提供する義務を負いません。"},
        {"Specify the number of bytes to skip.", "スキップするバイト数を指定します。"},
        {"Run the following command to install the package.",
         "パッケージをインストールするには、次のコマンドを実行してください。"},
        // A list item takes the kind of phrase the item before it has; inside a phrase's
        // object, a phrase with its own determiner and that preposition again, or one after a
        // bare object in a comma list, is the outer list's next item.
        {"The package contains a manual for beginners and a reference for experts.",
         "パッケージには、初心者向けのマニュアルと専門家向けの参照が含まれています。"},
        {"The archive includes the source code, a manual for users and a set of examples.",
         "アーカイブには、ソースコード、ユーザー向けのマニュアル、および例の集合が含まれています。"},
        {"The authors are liable for any claim, damages or other liability.",
         "作者は、請求、損害、またはその他の責任について責任を負います。"},
        // A known word joined by a hyphen to a word of kind, or after non-, is one compound
        // that describes its noun with の (but for what is defined or given: ユーザー定義).
        {"Use a platform-independent format.", "プラットフォーム非依存の形式を使用してください。"},
        {"The file is stored in disk-based storage.",
         "ファイルはディスクベースのストレージに保存されています。"},
        {"Copy the user-defined values.", "ユーザー定義の値をコピーしてください。"},
        {"The file describes recent user-visible changes.",
         "ファイルは最近のユーザーに見える変更を説明します。"},
        {"It produces on-line information.", "オンライン情報を生成します。"},
        {"Remove damaged files.", "破損したファイルを削除してください。"},
        {"Be aware of variation over time.", "時間にわたって変化に注意してください。"},
        // A bare noun and an -ing word that is no noun, closing the phrase, name the act done
        // on the noun; before an object the -ing word still starts a participle phrase.
        {"The program supports file locking.", "プログラムはファイルロックをサポートしています。"},
        {"It improves font matching.", "フォントの照合を向上させます。"},
        // "their" of the clause's subject: its own (自分の) for people, その for things;
        // "first" after the object is the adverb, not a noun of the compound.
        {"Users should back up their data first.",
         "ユーザーはまず自分のデータをバックアップするべきです。"},
        {"The files keep their names.", "ファイルはその名前を保持します。"},
        {"Their data is lost.", "彼らのデータは失われます。"},
        {"Users and their data are stored.", "ユーザーと彼らのデータは保存されています。"},
        // "they", "them", "their" of things (the nearest plural noun, or a pronoun of the
        // same kind before them) are それら; of people, or of nothing said, 彼ら. Their after
        // the thing it stands for is named goes unsaid.
        {"If the options are set, they override the defaults.",
         "オプションが設定されている場合は、デフォルトを上書きします。"},
        {"The IDs are not unique and they might not be sorted.",
         "IDは一意ではなく、並べ替えられないかもしれません。"},
        {"The files are copied and their names are kept.",
         "ファイルはコピーされ、名前は保持されます。"},
        {"Wait for the processes before you test their output.",
         "出力をテストする前に、プロセスを待ってください。"},
        // (With nothing named before it, they that represents or depends is things.)
        {"Since they represent files, they are copied.",
         "ファイルを表すので、それらはコピーされます。"},
        {"If they depend on the file, copy it.",
         "それらがファイルに依存する場合は、コピーしてください。"},
        {"The program warns the user if they depend on the file.",
         "ファイルに依存する場合、プログラムはユーザーを警告します。"},
        {"They visit the users.", "彼らはユーザーを訪問します。"},
        {"If the users are added, they can log in.",
         "ユーザーが追加されたなら、ログインできます。"},
        {"You may give copies to others if they keep the notice.",
         "彼らが通知を保持するなら、他の人にコピーを与えることができます。"},
        {"Show them the files so they know the rules.",
         "彼らが規則を知るように、彼らにファイルを表示してください。"},
        // (What is done to them in the passive is done to things; their right after and/or
        // in a list is その.)
        {"They are copied in the order given.", "それらは指定された順序にコピーされます。"},
        {"Copy the files and their names.", "ファイルとその名前をコピーしてください。"},
        // Predicative adjectives: what it is set beside takes と (different from, compatible
        // with); a quality had as a noun is had (互換性がある), a likeness or a verb's past is
        // a state (似ている, 独立している).
        {"The output is different from the input.", "出力は入力とは異なります。"},
        {"The library is not compatible with older versions.",
         "ライブラリはより古いバージョンと互換性がありません。"},
        {"This program is similar to the old one.", "このプログラムは古いものに似ています。"},
        {"It is independent from the other options.", "それは他のオプションから独立しています。"},
        // "most of" a determined phrase: the part after the whole (説明書のほとんど);
        // "most" before a bare noun stays ほとんどの.
        {"Most of the documentation is available as info pages.",
         "説明書のほとんどはinfoページとして利用できます。"},
        {"Most files are copied.", "ほとんどのファイルはコピーされます。"},
        // After "of", a phrase with "its" joins the phrase before "of", not its object.
        {"Print the name of the file and its owner.",
         "ファイルの名前とその所有者を出力します。"},
        {"Copy the names of the files and directories.",
         "ファイルとディレクトリの名前をコピーしてください。"},
        // "such as": the examples said before the noun (など), after it or between commas;
        // "as" after "such" opens no reason; examples are joined by や.
        {"Use a text editor such as vi or emacs.",
         "viやemacsなどのテキストエディターを使ってください。"},
        {"Tools such as grep and sed read standard input.",
         "grepやsedなどのツールは標準入力を読み込みます。"},
        {"Some files, such as the configuration file, are kept.",
         "設定ファイルなどの一部のファイルは保持されます。"},
        {"These programs have advantages, such as additional options.",
         "これらのプログラムには、追加のオプションなどの利点があります。"},
        // "below"/"above" closing the phrase say where the text has it; "itself" and
        // "themselves" set the thing (or the people) apart.
        {"See the examples below.", "以下の例を参照してください。"},
        {"The options are described below.", "オプションは以下で説明されています。"},
        {"As described above, the file is copied.",
         "上で説明したように、ファイルはコピーされます。"},
        {"The options below are optional.", "以下のオプションは省略可能です。"},
        {"The files themselves are not changed.", "ファイル自体は変更されません。"},
        {"The users themselves must decide.", "ユーザー自身は決めなければなりません。"},
        // A clause on the last of bare nouns joined by and describes them all; after a
        // determiner of its own, only that noun.
        {"Copy the files and directories that you created.",
         "作成したファイルとディレクトリをコピーしてください。"},
        {"Copy the file and the directory that you created.",
         "ファイルと作成したディレクトリをコピーしてください。"},
        // An item of a comma list may be a noun and a plural noun that could read as a
        // clause; a participle phrase on the closing "other" item describes the whole list.
        {"You may apply bug fixes, portability fixes and other modifications.",
         "バグ修正、移植性の修正、およびその他の変更を適用することができます。"},
        {"You may apply bug fixes, portability fixes and other modifications derived from the "
         "Public Domain.",
         "パブリックドメインから得られたバグ修正、移植性の修正、およびその他の変更を適用することが"
         "できます。"},
        // An "of" phrase after "the" and two nouns of one number belongs to both; a noun
        // before "of" after "and" is no second verb.
        {"Print the name and size of the file.", "ファイルの名前とサイズを出力します。"},
        {"Copy the file and copies of the license.",
         "ファイルとライセンスのコピーをコピーしてください。"},
        // A demonstrative opens the phrase when what the noun is of has no determiner;
        // after a bare "of" object an item with its own determiner is the outer list's.
        {"Retain this list of conditions.", "この条件の一覧を保持してください。"},
        {"This version of the program is old.", "プログラムのこのバージョンは古いです。"},
        {"The list includes the size of files, the name and the date.",
         "一覧には、ファイルのサイズ、名前、および日付が含まれています。"},
        // "true" and "false" standing as values are kept as written; as a predicate "true"
        // is a word.
        {"The default value of this option has changed from false to true.",
         "このオプションのデフォルト値は、falseからtrueに変わりました。"},
        {"The value is true.", "値は真です。"},
        // "named"/"called" and a name after a noun, a comma or not: the name it goes by
        // (という名前の, という); "called by" is the verb. "over" a time is through it (にわたって).
        {"The output of the command is written to a file named out.txt.",
         "コマンドの出力は、out.txtという名前のファイルに書き込まれます。"},
        {"Create a directory called Backup in your home directory.",
         "ホームディレクトリにBackupというディレクトリを作成してください。"},
        {"Create a directory, called Backup in your home directory.",
         "ホームディレクトリにBackupというディレクトリを作成してください。"},
        {"The file called by the program is deleted.",
         "プログラムによって呼ばれるファイルは削除されます。"},
        {"The data is kept over several days.", "データは数日にわたって保管されます。"},
        // "the first time" before a clause: 初めて…とき; "for the first time": 初めて; as a
        // noun it is 初回.
        {"The first time you start the program, a window opens.",
         "初めてプログラムを起動するとき、ウィンドウが開きます。"},
        {"This option was added for the first time in version 2.",
         "このオプションはバージョン2で初めて追加されました。"},
        {"The first time is free.", "初回は自由です。"},
        // A gerund after a preposition may be denied; a cause or an explanation "for"
        // something is its own (Xの原因).
        {"This option is used for not copying the files.",
         "このオプションはファイルをコピーしないために使われます。"},
        {"The cause for not saving the file is shown.",
         "ファイルを保存しないことの原因は表示されます。"},
        {"The explanation for the change is shown.", "変更の説明は表示されます。"},
        // (A noun of several words by its last: "known issues with this release".)
        {"There are no known issues with this release.", "このリリースの既知の問題はありません。"},
        // After a determiner a word before its "of" phrase is a noun, whatever verb it can
        // also be.
        {"Patches are applied for the Debian build of bash.",
         "パッチはbashのDebianビルドで適用されます。"},
        // A quantity "more/less than" another is greater or smaller than it (より大きい).
        {"If N is more than the screen size, the last line is shown.",
         "Nが画面サイズより大きい場合は、最後の行が表示されます。"},
        {"The size is less than the limit.", "サイズは制限より小さいです。"},
        // "all the files", "both the files": as "all of the files".
        {"Copy all the files.", "すべてのファイルをコピーしてください。"},
        {"Both the files are copied.", "両方のファイルはコピーされます。"},
        // What describes the noun comes before 各 too.
        {"Each new file is copied.", "新しい各ファイルはコピーされます。"},
        {"Each file is copied.", "各ファイルはコピーされます。"},
        // A colon between two statements ends the first; before a list it stays; a word
        // alone before it is a label, not an instruction.
        {"Note: the file is copied.", "注意：ファイルはコピーされます。"},
        {"The rule is simple: the file is copied.", "規則は簡単です。ファイルはコピーされます。"},
        {"The file contains two parts: a header and a body.",
         "ファイルには2つの部分が含まれています：ヘッダーと本体。"},
        // "a few": 数 before a unit (数分), いくつかの before other nouns.
        {"A few files were copied.", "いくつかのファイルはコピーされました。"},
        {"Wait a few minutes.", "数分待ってください。"},
        // ... and so before a unit with its "of" phrase (数ギガバイトのメモリ); quite a bit of:
        // かなりの; a degree before a comparative says by how much, without もっと.
        {"It needs several gigabytes of memory.", "数ギガバイトのメモリが必要です。"},
        {"It may take quite a bit of time.", "かなりの時間がかかることがあります。"},
        {"It may use hundreds of megabytes of RAM.",
         "数百メガバイトのRAMを使用することがあります。"},
        {"Dozens of files were copied.", "数十のファイルはコピーされました。"},
        {"Print one file per line.", "1行につき1つのファイルを出力します。"},
        // "some of" a determined phrase: the part after the whole (次のツールの一部); "at
        // least" before a phrase that is no number: 少なくとも first.
        {"Some of the files are copied.", "ファイルの一部はコピーされます。"},
        {"You need at least some tools.", "少なくともいくつかのツールが必要です。"},
        {"Use one or more of the following phrases.", "次のフレーズの1つ以上を使ってください。"},
        {"It helps a little.", "少し助けます。"},
        {"It is a lot faster.", "それはずっと速いです。"},
        {"It is a little slower than gzip.", "それはgzipより少し遅いです。"},
        // "that/those of X": the thing of another (Xのもの).
        {"The exit status is that of the child command.",
         "終了ステータスは子コマンドのものです。"},
        {"The options are those of the shell.", "オプションはシェルのものです。"},
        {"The options are deliberately very similar to those of gzip.",
         "オプションはgzipのものに意図的に非常に似ています。"},
        // Before an adverb closing the sentence, a base form after a singular noun is the
        // compound's head, not a verb.
        {"There is no recovery program yet.", "回復プログラムはまだありません。"},
        // An act as the subject: a verb in -ing opening the sentence before such a or a bare
        // singular noun, its object's nouns up to the sentence's verb, before/after in it a
        // place; "such a" is そのような alone. An -ing word that is also an adjective before a
        // plural noun stays the participle.
        {"Writing such a tool would take a long time.",
         "そのようなツールを書くには、長い時間かかるでしょう。"},
        {"Producing PDF output directly needs perl.",
         "PDF出力を生成するには、perlが直接必要です。"},
        {"Putting a filter before the compressor can improve the ratio.",
         "コンプレッサーの前のフィルターを置くと、比を向上させることができます。"},
        {"Matching lines are printed.", "一致する行は出力されます。"},
        // Two adjectives joined by or before the noun, the second with its adverb.
        {"Purge an installed or already removed package.",
         "インストールされたまたはすでに削除されたパッケージを完全に削除します。"},
        // "what" and a clause after a preposition or as what is known or checked: the question
        // it asks, what as its subject, object or complement (何が起こったか, 何を入力するか).
        {"See the details of what the problem is.", "問題が何かの詳細を見てください。"},
        {"The details of what happened are shown.", "何が起こったかの詳細は表示されます。"},
        {"This depends on what the user types.",
         "これはユーザーが何を入力するかに依存します。"},
        {"Check what happened.", "何が起こったかを確認してください。"},
        {"Please tell us what you were doing.", "何をしていたかを教えてください。"},
        {"The details of what the problem is sometimes seem misleading.",
         "問題が何かの詳細は時々誤解を招くようです。"},
        // "more than one of" a whole: several of its things (のうち複数).
        {"If you specify more than one of these options, only the final one takes effect.",
         "これらのオプションのうち複数を指定した場合は、最後のものだけが有効になります。"},
        // The part is of a whole list of options, said after its last item; of them too.
        {"If you specify more than one of -i, -f, -n, only the final one takes effect.",
         "-i、-f、-nのうち複数を指定した場合は、最後のものだけが有効になります。"},
        {"Specify one of -i and -f.", "-iと-fのいずれかを指定します。"},
        {"Specify any of -i, -f, -n.", "-i、-f、-nのいずれかを指定します。"},
        {"If more than one of them is given, the output is mixed.",
         "それらのうち複数が与えられたなら、出力は混ぜられます。"},
        // "which of" a whole asks for one of its things: どのファイル, それらのコミットのどれ;
        // what is reported takes を, an adverb of the question is said before its verb.
        {"Check which of the files are missing.", "どのファイルが欠けているか確認してください。"},
        {"Git cannot tell exactly which of those commits was the first bad one.",
         "gitは、それらのコミットのどれが最初の悪いものだったかを正確には教えることができません。"},
        {"The tool will report which commit introduced the bug.",
         "ツールはどのコミットがバグを持ち込んだかを報告します。"},
        // what or which before a noun asks for the object of the clause after it.
        {"It depends on what system you are using.",
         "どのシステムを使用しているかに依存します。"},
        {"Check which version you are using.",
         "どのバージョンを使用しているかを確認してください。"},
        // After be, values joined by and, each with a phrase of the same preposition that says
        // where or when it holds: the case first with は, then the value.
        {"The separator is semicolon on Windows systems and colon on other systems.",
         "区切りは、Windowsシステムではセミコロン、他のシステムではコロンです。"},
        {"The exit status is 0 on success and 1 on failure.",
         "終了ステータスは成功時は0、失敗時は1です。"},
        {"The file is on the desk.", "ファイルは机の上にあります。"},
        // A comparative before the noun with what it is compared with after it: said first,
        // より once (デフォルトより大きな辞書, 予想より多くのメモリ).
        {"It uses a larger dictionary than the default.",
         "デフォルトより大きな辞書を使用します。"},
        {"The program uses more memory than expected.",
         "プログラムは予想より多くのメモリを使用します。"},
        {"The program uses a larger dictionary.", "プログラムはより大きな辞書を使用します。"},
        // A percentage is a unit; before a comparative it says by how much.
        {"XZ Utils create about 30 % smaller files than gzip.",
         "XZ Utilsはgzipより約30%小さいファイルを作成します。"},
        // A preposition left at the end of a relative clause points at its noun: the gap
        // alone is said.
        {"Apply the patch to the file that the patch was generated from.",
         "パッチをパッチが生成されたファイルに適用してください。"},
        {"This is the server you connect to.", "これは接続するサーバーです。"},
        {"The package which APT knows of must exist.",
         "APTが知っているパッケージは存在しなければなりません。"},
        {"Remove the package which APT knows of.",
         "APTが知っているパッケージを削除してください。"},
        // (so without its pronoun, of a passive with its own subject: "the directory the files
        // were copied to")
        {"Run the command in the directory the files were copied to.",
         "ファイルがコピーされたディレクトリでコマンドを実行してください。"},
        // (a clause of which in brackets after the noun)
        {"The program keeps the old file (which is removed later).",
         "プログラムは、後で削除される古いファイルを保持します。"},
        // (", which" and a phrase of place before the clause's verb)
        {"The program reads the file, which on most systems is empty.",
         "プログラムは、ほとんどのシステムでは空のファイルを読み込みます。"},
        // (a relative clause with otherwise between its modal and its verb)
        {"This option includes the files that would otherwise be excluded.",
         "このオプションには、そうでない場合は除外されるファイルが含まれています。"},
        {"The file that the data is read from must exist.",
         "データが読み込まれるファイルは存在しなければなりません。"},
        {"Use exactly the same options.", "まったく同じオプションを使ってください。"},
        // "with" after a noun: what it has (を持つ), the same thing as its own (の), a
        // relation with a thing (との).
        {"Users with administrator rights can delete it.",
         "管理者の権利を持つユーザーはそれを削除できます。"},
        {"Two files with the same name cannot exist.", "同じ名前の2つのファイルは存在できません。"},
        {"Compatibility with older versions is kept.", "より古いバージョンとの互換性は保持されます。"},
        // "for" a named system or language after a noun: its own (の).
        {"Bindings for Python and Perl are available.",
         "PythonとPerlのバインディングは利用できます。"},
        // "some" of a part set apart (after a preposition, of a statement's subject): 一部の,
        // "several" subjects 複数の; things of a kind stay a count, and how many there are is
        // said after the noun and its が.
        {"Some compilers do not produce the same result.",
         "一部のコンパイラは同じ結果を生成しません。"},
        {"Some filters produce multiple results.", "一部のフィルターは複数の結果を生成します。"},
        {"Several versions of a package may be available.",
         "パッケージの複数のバージョンは利用できることがあります。"},
        {"Some additional messages have been marked for translation.",
         "いくつかの追加のメッセージが翻訳の対象としてマークされました。"},
        // (One thing, whichever it is, 何らかの; an amount of a mass stays as it was.)
        {"The program stops if there is some failure.",
         "何らかの失敗がある場合、プログラムは停止します。"},
        {"There are several other projects using LZMA.",
         "LZMAを使用する他のプロジェクトがいくつかあります。"},
        // A comparative with the act it is measured on: what can be done the more readily;
        // easier alone is how readily it is done (解析しやすい).
        {"There is a filter that is faster to compress than LZMA2.",
         "LZMA2より速く圧縮できるフィルターがあります。"},
        {"This format is easier to parse.", "この形式は解析しやすいです。"},
        // "each" standing alone is each one of them; what precedes a thing is put before it.
        {"Each has its own file.", "それぞれには独自のファイルがあります。"},
        {"Precede each file with a header.", "ヘッダーを各ファイルの前に付けてください。"},
        // A participle and an adjective joined by and before the noun: each says the noun.
        {"Remove the ignored and untracked files.",
         "無視されたファイルと追跡されていないファイルを削除してください。"},
        // A range after a noun: AからBまでの.
        {"The columns from the first column to the last column are removed.",
         "最初の列から最後の列までの列は削除されます。"},
        {"The range from 1 to 10 is used.", "1から10までの範囲は使われます。"},
        // they, them and themselves of things: それら, それ自身.
        {"Most characters are regular expressions that match themselves.",
         "ほとんどの文字はそれ自身に一致する正規表現です。"},
        // "also" right after a phrase: は/が/を give way to も, other case particles take it
        // after them; between can and its verb it goes with the ability (こともできる).
        {"The program can also generate tables.", "プログラムは表を生成することもできます。"},
        {"The tables can also be generated.", "テーブルは生成することもできます。"},
        {"The file is ignored when the option is also used.",
         "オプションも使われる場合、ファイルは無視されます。"},
        {"It is also available in other packages.", "それは他のパッケージでも利用できます。"},
        // Opening a sentence before an instruction or a comma it is また、.
        {"Also note that the file is copied.",
         "また、ファイルはコピーされることに注意してください。"},
        {"Also, the file is copied.", "また、ファイルはコピーされます。"},
        // (So do "Here," and the steps "First,", "Second,": ここでは、, まず、, 次に、.)
        {"Here, the file is copied.", "ここでは、ファイルはコピーされます。"},
        {"First, the file is copied.", "まず、ファイルはコピーされます。"},
        // "like this/that": このように, このような; a number after "a ... of" names the value
        // (終了ステータス0); "below" before another preposition's phrase places the noun.
        {"Multiple files may be compressed like this.",
         "複数のファイルはこのように圧縮することができます。"},
        {"Print a short notice like this.", "このような短い通知を出力します。"},
        {"An exit status of zero indicates success.", "終了ステータス0は成功を示します。"},
        {"See the examples below for how that can be used.",
         "どのようにそれが使えるかについては以下の例を参照してください。"},
        {"See the examples below for details.", "詳細については以下の例を参照してください。"},
        // "X defaults to Y": Xのデフォルト is Y (of it, the default alone); "the default" set
        // to a value stays a noun.
        {"If not set, the port defaults to 22.",
         "設定されていない場合、ポートのデフォルトは22です。"},
        {"If the port is not set, it defaults to 22.",
         "ポートが設定されていない場合、デフォルトは22です。"},
        {"Set the default to 10.", "デフォルトを10に設定してください。"},
        // Whoever it is: anyone, and everyone where it may, can or is permitted to do
        // something, is 誰でも with no particle.
        {"Everyone is permitted to copy and distribute this document.",
         "誰でもこの文書をコピーし、配布することが許可されています。"},
        {"Anyone can use the program.", "誰でもプログラムを使用できます。"},
        {"Everyone knows the rule.", "皆は規則を知っています。"},
        {"Nobody knows the rule.", "誰も規則を知りません。"},
        {"Anyone familiar with Yacc can use Bison.",
         "Yaccに慣れている人なら誰でもBisonを使用できます。"},
        {"Use something similar to gzip.", "gzipに似ている何かを使用してください。"},
        // What is not required is not needed (必要ありません).
        {"No configuration is required.", "設定は必要ありません。"},
        // After for, by, before, after or without, an -ing verb before a phrase of its own is
        // the act (ビルドすること, was 建造); what is welcome is gladly received.
        {"The script is used for building from source.",
         "スクリプトはソースからビルドするために使われます。"},
        {"Variables set during parsing are added.", "解析する間に設定される変数は追加されます。"},
        {"Contributions are welcome.", "コントリビューションを歓迎します。"},
        // "be the case": what holds (当てはまる), its tense by its be; "pretty much": ほぼ.
        {"This was the case in older versions.",
         "これはより古いバージョンで当てはまりました。"},
        {"The suffix seemed to be pretty much unused.", "接尾辞はほとんど未使用のようでした。"},
        // "and so on" after a list's last item, or after its comma, closes it as etc. does
        // (など); after a single noun it goes on from that one.
        {"It supports files, directories, links and so on.",
         "ファイル、ディレクトリ、リンクなどをサポートしています。"},
        {"Copy the files, the links, and so on.", "ファイル、リンクなどをコピーしてください。"},
        {"Fonts, icons and so on can be changed.", "フォント、アイコンなどは変更できます。"},
        {"It supports files and so on.", "ファイルなどをサポートしています。"},
        // A preposition and which/whom opening a relative clause: the noun is where the
        // preposition points, unsaid (コミットしているプロジェクト); べき describes its noun as
        // it is (インストールされるべき言語, not べきの).
        {"It depends on the project to which you are committing.",
         "コミットしているプロジェクトに依存します。"},
        {"This is the directory in which the files are stored.",
         "これはファイルが保存されるディレクトリです。"},
        {"The languages for which catalogs should be installed are listed.",
         "カタログがインストールされるべき言語は一覧表示されます。"},
        {"This license allows you to copy and distribute the file.",
         "このライセンスでファイルをコピーし、配布できます。"},
        // What describes the noun comes before 唯一の.
        {"The only selected file is copied.", "選択した唯一のファイルはコピーされます。"},
        // "in" a unit of data counted in is 単位で; money keeps で.
        {"The size of each file is shown in bytes.",
         "各ファイルのサイズはバイト単位で表示されます。"},
        {"Prices are shown in dollars.", "価格はドルで表示されます。"},
        // "at" a point of a thing or of time is に.
        {"The list is printed at the end of the output.", "一覧は出力の終わりに表示されます。"},
        // A measure and the extent it gives ("32 characters long": 32文字の長さ); an empty
        // pair of brackets is a mark named, kept as written; "a run of" is 連続する; a phrase
        // of the unit ("per key") goes before the phrase making the predicate with be.
        {"Names can be up to 32 characters long.", "名前は最大32文字の長さにすることができます。"},
        {"A filter chain may contain up to four filters.",
         "フィルターチェーンは最大4つのフィルターを含むことができます。"},
        {"Only files accessed by at least one process are shown.",
         "少なくとも1つのプロセスがアクセスするファイルだけが表示されます。"},
        {"If at least two files are given, the program stops.",
         "少なくとも2つのファイルが指定された場合、プログラムは停止します。"},
        // "a minute" is one of the unit (1分), "a duration of 0" no count of one.
        {"A duration of 0 disables the associated timeout.",
         "0の時間は関連するタイムアウトを無効にします。"},
        // What sets things apart from the rest goes before すべての ("all available fonts").
        {"If the second number in a range is omitted, all remaining items are selected.",
         "範囲の2番目の数が省略された場合は、残りのすべての項目が選択されます。"},
        // An adjective of nearness and its phrase after the noun ("a commit adjacent to the
        // bad one": 悪いものに隣接するコミット, "a value close to the default").
        {"Skip a commit adjacent to the bad one.", "悪いものに隣接するコミットをスキップしてください。"},
        {"Use a value close to the default.", "デフォルトに近い値を使ってください。"},
        {"The current value is displayed between a pair of [ ] marks.",
         "現在値は1組の[ ]記号の間に表示されます。"},
        {"A field is a run of blanks.", "フィールドが連続する空白です。"},
        {"The key listings are made up of several lines per key.",
         "キー一覧は1キーにつき数行で構成されています。"},
        // "none" standing alone denies its verb (何も…ない); "none of these" is the part after
        // the whole (これらのオプションのいずれも); "there is none" is the denial alone (ない).
        {"If none is given, the default is used.",
         "何も与えられていない場合は、デフォルトは使われます。"},
        {"None of these options is required.", "これらのオプションのいずれも必要ありません。"},
        // (so does "neither of" two: どちらも, どちらの…も)
        {"Neither of these options is required.", "これらのオプションのどちらも必要ありません。"},
        {"Neither of the files was copied.", "どちらのファイルもコピーされませんでした。"},
        {"The program stops when there is none.", "ないとき、プログラムは停止します。"},
        // After a preposition a base form that is a noun, after a determined singular noun
        // and before "to", ends the compound; "their" in a clause describing people is their
        // own (自分の).
        {"This allows users who use the tool as part of their build process to create images.",
         "これにより、自分のビルド工程の一部としてツールを使うユーザーがイメージを作成できます。"},
        // ... and "they" in a clause inside it is those people themselves (自分が).
        {"Users who know what they want can skip this step.",
         "自分が何を欲しいかを知っているユーザーはこの手順をスキップできます。"},
        // A comparative of the object ("greater", a word of the dictionaries) with its "than"
        // after the verb's phrase: what it is measured against, said before it.
        {"Names are given greater precedence in the match than elements.",
         "名前は一致で要素より大きな優先順位を与えられます。"},
        // After "of", things counted or listed take their "in" or "from" (ファイルシステムの
        // inodeの数); a phrase of manner stays the verb's.
        {"The amount of memory is proportional to the number of inodes in the file system.",
         "メモリの量は、ファイルシステム内のinodeの数に比例しています。"},
        {"For a complete list of changes from the upstream version, see the changelog.",
         "上流のバージョンからの変更の完全な一覧については、変更履歴を参照してください。"},
        {"Show the mode bits of each file type in the style of ls.",
         "各ファイルの種類のモードビットをlsの形式で表示します。"},
        // So does a plural object its "in", but for a verb of putting, setting or showing.
        {"Never follow symbolic links in the source.",
         "ソース内のシンボリックリンクをたどらないでください。"},
        {"Count all files in the subdirectory.", "サブディレクトリ内のすべてのファイルを数えてください。"},
        {"Remove the comments from the indicated lines in the file.",
         "ファイルの示された行からコメントを削除してください。"},
        // A singular one too after a preposition, but for a way of being, a place by its name
        // and inside what is put or set.
        {"A copy of the license can be found in the file COPYING in the source tree.",
         "ライセンスのコピーがソースツリーのCOPYINGファイルにあります。"},
        {"Save the files in the directory.", "ディレクトリにファイルを保存してください。"},
        // A subject with a relative clause opened by a preposition and which, in a clause
        // a verb takes.
        {"We know that the directory in which the file is stored exists.",
         "ファイルが保存されているディレクトリが存在することを知っています。"},
        // What a system or a disk holds is 上の, the noun's outside a subject too, but for a
        // verb of putting.
        {"No files on a system should be owned by this user.",
         "システム上のファイルは、このユーザーが所有するべきではありません。"},
        {"The program can be moved to a different location on the file system.",
         "プログラムは、ファイルシステム上の別の場所に移動できます。"},
        {"Install the package on the system.", "システムにパッケージをインストールしてください。"},
        // The name in quotes a thing is called by, translated in quotes of its own (と呼ばれる).
        {"The algorithms, which are called \"filters\", are fast.",
         "「フィルター」と呼ばれるアルゴリズムは速いです。"},
        // Quantities of a whole: "the majority of" (大部分の), "a piece of information" (情報).
        {"The majority of users do not need this option.",
         "大部分のユーザーはこのオプションが必要ではありません。"},
        {"Each piece of information is stored separately.", "各情報は別々に保存されています。"},
        // A kind of thing a dictionary also lists as an adjective, before a name, is that noun,
        // said first as written ("the variable FOO": 変数FOO).
        {"Set the variable FOO to 1.", "変数FOOを1に設定してください。"},
        // "2.6 and newer" before the verb of a plural subject: from that one on (2.6以降).
        {"Kernels 2.6 and newer support this option.",
         "カーネル2.6以降はこのオプションをサポートしています。"},
        // An adverb of several words between "which" and its verb belongs to the relative.
        {"The file contains a single integer, which at the moment should be 0.",
         "ファイルには、現時点では0であるべき1つの整数が含まれています。"},
        // An adjective with its phrase after the noun describes it, said before it.
        {"It can be an absolute path or a path relative to the current working directory.",
         "それは、絶対パスまたは現在の作業ディレクトリからの相対パスにすることができます。"},
        {"Enter a value greater than 0.", "0より大きい値を入力してください。"},
        {"Files larger than 10 MB are skipped.", "10 MBより大きいファイルはスキップされます。"},
        {"Programs such as grep and sed read standard input.",
         "grepやsedなどのプログラムは標準入力を読み込みます。"},
        // A participle after a plural opening the sentence describes it when the sentence's
        // verb follows; alone it is the object of a description's verb.
        {"Programs running at a lower priority are stopped.", "下位の優先度で実行されるプログラムは停止されます。"},
        {"Processes waiting for input use the file.", "入力を待つプロセスはファイルを使用します。"},
        {"Displays running processes.", "実行中のプロセスを表示します。"},
        {"Use a version different from the default.",
         "デフォルトとは異なるバージョンを使ってください。"},
        // (a plural set apart without its article: 別のプロジェクト)
        {"These bindings are maintained as separate projects from the main package.",
         "これらのバインディングは、メインパッケージとは別のプロジェクトとして保守されています。"},
        // Two phrases of the verb joined by or/and, each with its own preposition.
        {"The file can be copied with the command or from the menu.",
         "ファイルは、コマンドで、またはメニューからコピーできます。"},
        {"The version control method may be selected via the backup option or through the "
         "environment variable.",
         "バージョン管理の方法は、バックアップオプションで、または環境変数を通じて選択する"
         "ことができます。"},
        // ("to" opening a noun phrase is a second phrase too; so is one after an adverb of
        // manner; one denied by "and not" is said first, with ではなく.)
        {"The names are printed on standard error or to the file.",
         "名前は標準エラーに、またはファイルに出力されます。"},
        {"The priority may be specified numerically or as a pair.",
         "優先度は数値に、または対として指定することができます。"},
        {"The list is passed in one parameter and not as several parameters.",
         "一覧は、いくつかのパラメーターとしてではなく、1つのパラメーターで渡されます。"},
        {"The rule applies to the user, and not to the key.",
         "規則は、キーではなく、ユーザーに適用されます。"},
        // ("instead of" and "rather than" before a phrase of the verb deny it the same way.)
        {"Look at the source code instead of at the archive.",
         "アーカイブではなく、ソースコードを見てください。"},
        // (An adverb after "rather than" goes with the phrase; just or only limits it.)
        {"Look at the source code rather than directly at the archive.",
         "直接アーカイブではなく、ソースコードを見てください。"},
        {"Look at the source code rather than just at the archive.",
         "アーカイブだけでなく、ソースコードを見てください。"},
        // Prepositions that share one object: said at the first, as それ at the others,
        // after nouns, after a participle, after a verb ending in a preposition and after a
        // verb.
        {"The manual describes extensions to and deviations from the standard.",
         "マニュアルは標準に対する拡張とそれからの逸脱を説明します。"},
        {"The list shows any addition to, deletion from, or modification of the contents.",
         "一覧は、内容への追加、それからの削除、またはそれの変更を表示します。"},
        {"The license applies to software derived from or based on the library.",
         "ライセンスはライブラリから派生している、またはそれに基づくソフトウェアに適用されます。"},
        {"The authors are not liable for claims arising from, out of or in connection with "
         "the software.",
         "作者は、ソフトウェアから、またはそれに関連して生じる請求について責任を負いません。"},
        {"The data is copied to and from the server.",
         "データはサーバーに、およびそれからコピーされます。"},
        // A file suffix is kept as written; after it, or after a file name, the kind of thing
        // it names is a noun.
        {"The .xz format is supported.", ".xz形式はサポートされています。"},
        {"The program is in a .c file.", "プログラムは.cファイルにあります。"},
        // Two nouns joined by a hyphen are one compound noun; "plus" joins two phrases.
        {"XZ Utils provide a general-purpose data-compression library plus command-line tools.",
         "XZ Utilsは汎用のデータ圧縮ライブラリとコマンドラインツールを提供します。"},
        // A bare word that is also a noun between a list's commas is an item, whatever verb
        // it can also be; lower-case names listed before the plural noun of their kind are
        // names that share it.
        {"Remove the configuration, state, cache, logs or runtime data of the specified units.",
         "指定されたユニットの設定、状態、キャッシュ、ログ、または実行時データを削除してください。"},
        {"This package contains the find, xargs and locate programs.",
         "このパッケージには、find、xargs、およびlocateプログラムが含まれています。"},
        // "those who ...": the people the clause describes (wish to: したい); "each of these":
        // それぞれ after the whole.
        {"This document is intended for those who wish to read the source code.",
         "この文書は、ソースコードを読みたい人を対象としています。"},
        {"The main program for each of these is in a separate file.",
         "これらのそれぞれのための主プログラムは、別のファイルにあります。"},
        // A company's name with the mark of its kind is kept as written; a year after
        // "Copyright" before a name counts nothing; names of states and universities.
        {"The software was written by Sun Microsystems, Inc. and others.",
         "ソフトウェアはSun Microsystems, Inc.と他のものによって書かれました。"},
        {"Copyright 1995 Eric Young.", "著作権1995 Eric Young。"},
        {"The laws of the State of California govern this license.",
         "カリフォルニア州の法律はこのライセンスを支配します。"},
        // A headline that opens with a plural noun before its phrase is a noun phrase, its
        // phrases on the nouns before them.
        {"Fixes for several crashes in the parser.", "パーサーのいくつかのクラッシュの修正。"},
        {"Improvements to the manual.", "マニュアルへの改善。"},
        // "like" after a noun says what it is like (…のような) after the sentence's verb, or
        // before it when a verb still follows; otherwise it is the verb.
        {"Configure-time options like the program prefix option now work.",
         "プログラム接頭辞オプションのような構成時のオプションは動作するようになりました。"},
        {"Use a text editor like vi.", "viのようなテキストエディターを使用してください。"},
        // (A word both noun and verb before a determiner is that verb.)
        {"Tools like apt-get(8) support this feature.",
         "apt-get(8)のようなツールはこの機能をサポートしています。"},
        {"Users like the new version.", "ユーザーは新しいバージョンが好きです。"},
        // After be, or be and a preposition, "with" says what the noun has (を持つ), but for
        // nouns of what something concerns.
        {"The main program is in a .c file with the same name.",
         "主プログラムは、同じ名前を持つ.cファイルにあります。"},
        {"It is a script with special syntax.", "それは特別な構文を持つスクリプトです。"},
        // So does "with a" after the object of a verb of making or printing; a tool is
        // still the verb's (で).
        {"The tool creates a script with a special syntax.",
         "ツールは特別な構文を持つスクリプトを作成します。"},
        {"The tool creates a script with the editor.", "ツールはエディターでスクリプトを作成します。"},
        // A capitalised common noun right after an article, before a lower-case noun, names
        // a program or a project (kept as written); a licence's defined terms stay terms.
        {"The Ninja build system is fast.", "Ninjaビルドシステムは速いです。"},
        // "a lot of", "lots of": 多くの before the noun; the time a thing takes takes が.
        {"The encoder uses a lot of CPU time.", "エンコーダーは多くのCPU時間を使用します。"},
        {"It takes a lot of time.", "多くの時間がかかります。"},
        // In a subject, a base form after a singular noun with its phrase before a modal or
        // be is a noun of the compound (a singular subject's verb would take -s).
        {"Enterprise support for this product will end.", "この製品の企業サポートは終わります。"},
        // A command in quotes is kept as written; a term in quotes is translated.
        {"Use \"make check\" now.", "今「make check」を使用してください。"},
        {"It is a replacement for 'compress'.", "それは「compress」のための代替です。"},
        // One word in quotes after be is a value kept as written, and so is its alternative.
        {"The file is \"good\" or \"bad\".", "ファイルは「good」または「bad」です。"},
        // (So is one after in place of, instead of or as: the term or value set against it.)
        {"The file is used in place of \"good\".", "ファイルは「good」の代わりに使われます。"},
        {"The file is marked as \"bad\".", "ファイルは「bad」としてマークされています。"},
        {"It was used by the 'pack' Huffman encoder.",
         "それは'pack'Huffmanエンコーダーで使われました。"},
        {"The software is provided \"as is\".", "ソフトウェアは「現状のまま」提供されます。"},
        // "version X and later" before the verb as "or later" (以降).
        {"Version 2.0 and later supports this.", "バージョン2.0以降はこれをサポートしています。"},
        // "If not," denies what was just said; "if not" and a participle is the passive
        // denied; a web address one sees is a page one refers to (参照).
        {"If not, see <https://www.gnu.org/licenses/>.",
         "そうでない場合は、<https://www.gnu.org/licenses/>を参照してください。"},
        {"If not set, the value is zero.", "設定されていない場合、値は0です。"},
        // "most of them", "all of them": the part after the things named before, an object
        // said, a subject of its own clause after "and".
        {"The files are old and most of them are unused.",
         "ファイルは古く、それらのほとんどは未使用です。"},
        {"Remove all of them.", "それらのすべてを削除してください。"},
        {"A large number of these files are old.", "これらのファイルの多くが古いです。"},
        // "throughout" follows its object (プログラム全体で).
        {"The code is used throughout the program.", "コードはプログラム全体で使われます。"},
        // "its own", "their own": said once by own (独自の of things, 自分の of people).
        {"Each block carries its own CRC.", "各ブロックは独自のCRCを運びます。"},
        {"Each block carries its own 32-bit CRC.", "各ブロックは独自の32ビットのCRCを運びます。"},
        {"Users keep their own files.", "ユーザーは自分のファイルを保持します。"},
        // A plural noun before a relative pronoun and its verb is no verb; two capitalised
        // words before a verb in -s are a subject's name, a name beside a word in capitals
        // kept as written.
        {"There are a few example programs that should help.",
         "助けるはずの例プログラムがいくつかあります。"},
        {"Since XZ Utils supports the format, it is fine.",
         "XZ Utilsが形式をサポートしているので、良いです。"},
        // A person's name whose surname is also a common word is kept as written.
        {"Eric Young wrote this.", "Eric Youngはこれを書きました。"},
        {"This library was written by Eric Young.",
         "このライブラリはEric Youngによって書かれました。"},
        // An act as the subject: the condition of what follows from it (すると), what a
        // need is for (するには), what does not follow even so (しても); of being or of
        // failing, the act is the topic. An -ing word before a name and a verb is the act.
        {"Using -s ignores -L and -P.", "-sを使用すると、-Lと-Pを無視します。"},
        {"Building libpipeline requires perl.", "libpipelineをビルドするには、perlが必要です。"},
        {"Renaming a program file should not affect how it operates.",
         "プログラムファイルの名前を変更しても、それがどのように動作するかに影響するべきではありません。"},
        {"Reading the manual is a good idea.", "マニュアルを読むことは良い考えです。"},
        // ... unless its verb is a noun and する: then the act is named as a thing, its object
        // or its phrase with の (ファイルの展開, 新しいバージョンへのアップグレード).
        {"Decompressing the file will fail.", "ファイルの展開は失敗します。"},
        {"Upgrading to the new version is strongly recommended.",
         "新しいバージョンへのアップグレードは強く推奨されます。"},
        // So is such an act that is supported, stopped or turned off.
        {"The program supports copying the metadata.",
         "プログラムはメタデータのコピーをサポートしています。"},
        {"Stop tracking the file.", "ファイルの追跡を停止してください。"},
        {"Turn off highlighting of the strings.", "文字列の強調表示をオフにしてください。"},
        {"Passing the number as the date will remove the date.",
         "日付としての数を渡すと、日付が削除されます。"},
        // Right after a verb, a bare noun and a base form that is also a noun before a
        // preposition are one compound.
        {"The parser generates stub code for the tests.",
         "パーサーはテストのスタブコードを生成します。"},
        // What as the subject of a passive or a modal asks for it (何が…か); "and how"
        // closing the phrase asks of the same clause.
        {"Options control what is shown.", "オプションは何が表示されるかを制御します。"},
        {"The command takes options to control what is shown and how.",
         "コマンドは、何がどのように表示されるかを制御するためにオプションを取ります。"},
        // An adjective and the phrase it holds for after the noun describe it.
        {"It takes options applicable to the command.",
         "コマンドに適用されるオプションを取ります。"},
        {"These are options specific to GNU.", "これらはGNU固有のオプションです。"},
        {"Use the packages available from Debian.",
         "Debianから利用できるパッケージを使用してください。"},
        // (where it is to be had: で; not after be opening a question)
        {"Read the manual available in texinfo format.",
         "texinfo形式で利用できるマニュアルを読んでください。"},
        {"Is the manual available in texinfo format?", "マニュアルはtexinfo形式で利用できますか。"},
        {"It uses a format compatible with gzip.", "gzipと互換性のある形式を使用します。"},
        // A noun naming a kind of thing closes a compound after a name and a noun.
        {"Run the git log command to see the history.",
         "履歴を見るには、git logコマンドを実行してください。"},
        // After a comma, a part and "of which" open a clause about the things just named
        // (そのうち…); a long object may follow the verb's phrase.
        {"It has two modes, one of which is fast.",
         "それには2つのモードがあり、そのうち1つは速いです。"},
        {"It supports many formats, most of which are old.",
         "多くの形式をサポートしており、そのうちほとんどは古いです。"},
        {"Copy to the new directory all of the files that you changed.",
         "変更したすべてのファイルを新しいディレクトリにコピーしてください。"},
        // Either before phrases joined by or offers the choice (のどちらか); either of a
        // whole is one of them. Two names share the noun that closes the phrase.
        {"Use either the file or the directory.",
         "ファイルまたはディレクトリのどちらかを使ってください。"},
        {"If you don't intend to produce output in either of these formats, then these packages are unnecessary.",
         "これらの形式のどちらかで出力を生成するつもりがない場合、これらのパッケージは不要です。"},
        {"You need ghostscript for creation of PDF or HTML output.",
         "PDFまたはHTML出力の作成にはghostscriptが必要です。"},
        // "one" alone after a verb counts a thing of the kind said before, no person.
        {"If you need a key, create one.", "キーが必要な場合は、1つを作成してください。"},
        // What enables another than the reader to do a thing: that one can do it.
        {"The main purpose of a bug report is to enable us to fix the bug.",
         "バグ報告の主な目的は、私たちがバグを修正できることです。"},
        // After or, a noun that is also a verb before a bare singular noun closing the phrase
        // is a compound; so is a base form before a kind of thing; a quantity of others.
        {"Please report test failures to the mailing list or bug tracker.",
         "テストの失敗をメーリングリストまたはバグトラッカーに報告してください。"},
        {"Run the meson configure command.", "meson configureコマンドを実行してください。"},
        {"It supports GNOME and many others.", "GNOMEと多くの他のものをサポートしています。"},
        // A mark alone in quotes is a name; in a subject, a verb in -s after the relative's
        // own verb and before a determiner is the sentence's.
        {"Ignore lines that begin with '#'.", "「#」で始める行を無視します。"},
        {"The first test that succeeds prints the type.",
         "成功する最初のテストは種類を出力します。"},
        // Failure to do a thing, as the subject: not doing it (従わないと、).
        {"Failure to comply with the terms terminates the license.",
         "条項に従わないと、ライセンスを終了します。"},
        {"This may result in issues.", "これは問題につながることがあります。"},
        // An act before a name in quotes is the subject; a letter alone in quotes is its name,
        // even an article's letter.
        {"Setting 'a' will not affect the file.", "「a」を設定しても、ファイルに影響しません。"},
        // Opening the sentence, a noun that is also a verb and a noun after it, with their
        // phrase before a verb in -s, are the subject; an instruction keeps its object.
        {"Function syntax in the non-posix mode allows newlines in more places.",
         "非posixモードの関数の構文は、より多くの場所で改行を許可します。"},
        {"Change directory to the root.", "ディレクトリをrootに変更してください。"},
        // A preposition and what/which with its noun before a clause ask for that phrase.
        {"Check in which directory the file is stored.",
         "ファイルがどのディレクトリに保存されるかを確認してください。"},
        // "whoever" and its clause: the one who does it (…人).
        {"Send it to whoever maintains the package.", "パッケージを保守する人にそれを送ってください。"},
        {"Whoever maintains the package can fix it.", "パッケージを保守する人は修正できます。"},
        // A name the dictionaries lack joined by a hyphen to based, specific, ...: as written.
        {"It is a Qt-based tool.", "それはQtベースのツールです。"},
        {"These are GTK-specific options.", "これらはGTK固有のオプションです。"},
        // A second relative clause of the same noun joins the first as its second verb.
        {"It is needed by programs which read the file and which do not understand links.",
         "それは、ファイルを読み込み、リンクを理解しないプログラムによって必要です。"},
        // A word in capitals opening the sentence before be is a name; a list item may be a
        // run of words closed by a plural noun, and a base form that is also a noun before it
        // is part of the compound.
        {"OPTS is one or more options.", "OPTSは1つ以上のオプションです。"},
        // A gerund after a comma and or, after the first one's object, is a second gerund;
        // what the things there are serve is said before them (…するための).
        {"There are filters for extracting a field of an object, or converting a number to a string.",
         "オブジェクトのフィールドを取り出すか、数を文字列に変換するためのフィルターがあります。"},
        {"There is an option for printing the version.",
         "バージョンを表示するためのオプションがあります。"},
        // So is what a thing has or holds to do something with, or for doing it (…するための).
        {"The script has many options to enable or disable features.",
         "スクリプトには、機能を有効または無効にするための多くのオプションがあります。"},
        {"The library contains functionality to convert domain names.",
         "ライブラリにはドメイン名を変換するための機能が含まれています。"},
        {"The package includes the commands for creating users.",
         "パッケージには、ユーザーを作成するためのコマンドが含まれています。"},
        // An "of" phrase on the last of two bare nouns is said of both; an emphasis or a
        // focus is on its phrase (への).
        {"It includes source code and documentation of the library.",
         "ライブラリのソースコードと説明書が含まれています。"},
        {"The focus on speed is new.", "速度へのフォーカスは新しいです。"},
        // An act after instead of, after or before is the act itself (上書きする代わりに,
        // 出力した後に; done first, まず出力してから); the act a reason or a purpose is of
        // describes it as a clause does.
        {"Clear the ring buffer after first printing its contents.",
         "まずその内容を出力してからリングバッファを消去してください。"},
        {"Instead of running the filter for each object, run it once.",
         "各オブジェクトについてフィルターを実行する代わりに、一度実行してください。"},
        // (so is one after rather than, the act given up: 上書きするのではなく、; after an
        // infinitive's object too)
        {"The program copies the file rather than overwriting it.",
         "プログラムは上書きするのではなく、ファイルをコピーします。"},
        {"Append the data to the file rather than overwriting the window.",
         "ウィンドウを上書きするのではなく、データをファイルに追加します。"},
        {"Try to open the file rather than removing existing copies of the window.",
         "ウィンドウの既存のコピーを削除するのではなくファイルを開こうとしてください。"},
        // (an act done without, set off by its comma, keeps the comma: 使わずに、)
        {"It removes the contents of the file, without running the filter.",
         "フィルターを実行せずに、ファイルの内容を削除します。"},
        {"The purpose of using this option is speed.", "このオプションを使う目的は速度です。"},
        // A participle after its noun with an adverb in -ly after it.
        {"It is the tool used internally.", "それは内部で使われるツールです。"},
        // A noun said of a whose-clause's own subject describes the head with である.
        {"A directory whose owner is root is protected.",
         "所有者がrootであるディレクトリが守られています。"},
        // "a variety of", "a wide range of": quantities before the noun, a clause's subject
        // after "is that".
        {"The idea is that a variety of tools can share a copy.",
         "考えは、さまざまなツールがコピーを共有できることです。"},
        // After a noun, after and a thing counted one before a verb of many is the noun's
        // phrase, the verb the sentence's.
        {"Blank lines after a long line do not display.", "長い行の後の空行は表示しません。"},
        {"It features runtime configuration, user-definable output formats and support for Word97 files.",
         "実行時の設定、ユーザー定義可能な出力形式、およびWord97ファイルのサポートを備えます。"},
        // A participle alone after a determiner's noun before a verb in -s describes the
        // noun; a phrasal verb's participle takes its phrase too.
        {"The file created contains the data.", "作成されたファイルにはデータが含まれています。"},
        {"Files cleaned up by the script will be removed.",
         "スクリプトによってクリーンアップされるファイルは削除されます。"},
        // Two adjectives said as verbs, joined by and/or, each say their noun; a noun before
        // a compound in the plural shares its head and its of-phrase, making that compound of
        // its own where the dictionary holds it; a number before "or more" is the quantity,
        // no headword "by one".
        {"Missing or empty files are ignored.", "存在しないファイルまたは空のファイルは無視されます。"},
        {"Change the access and modification times of the file.",
         "ファイルのアクセス時刻と更新時刻を変更してください。"},
        {"Each process is represented by one or more tasks.", "各プロセスは1つ以上の作業で表されます。"},
        // How close a subject's phrase of time or place is (直後, 直前); a verb of its own in
        // un- is that verb, in a relative clause too.
        {"Blank lines directly after a long line do not display.", "長い行の直後の空行は表示しません。"},
        {"He set up the tests that uncovered this problem.",
         "彼はこの問題を発見したテストをセットアップします。"},
        // Two names in quotes joined by and/or before their noun each say it; after it they
        // are what it is called (という).
        {"Setting 'a' and 'i' attributes will not affect it.",
         "「a」属性と「i」属性を設定しても、影響しません。"},
        {"Do not use the terms \"good\" and \"bad\".", "「good」と「bad」という用語を使わないでください。"},
        // A name or a noun and based/owned written apart before the noun (Qt5ベースの,
        // root所有の); a base form before its phrase and a denied do is a noun; other X than
        // Y (Y以外のX); opening the sentence, an -ing word before with is the act.
        {"It is a Qt5 based tool.", "それはQt5ベースのツールです。"},
        {"Remove some root owned directories.", "いくつかのroot所有のディレクトリを削除してください。"},
        {"The assembly code in this release does not work.",
         "このリリースのアセンブリコードは動作しません。"},
        {"Use other programs than the default.", "デフォルト以外のプログラムを使用してください。"},
        {"Building with other make programs than GNU make is untested and unsupported.",
         "GNU make以外のmakeプログラムでのビルドはテストされておらずサポートされていません。"},
        // A name in quotes before a noun that is also a verb; in need of (が必要な); an
        // ordinal takes の; what a thing that is no agent did to the noun is done (た).
        {"Items in need of feedback are marked with the \"HELP\" tag.",
         "フィードバックが必要な項目は、「HELP」タグでマークされています。"},
        // (any one word in quotes there, kept as written: an option's or a value's name)
        {"Use the \"quiet\" option to suppress messages.", "メッセージを抑制するには、「quiet」オプションを使ってください。"},
        // A verb alone before "option" is its name; after another noun it says what the
        // option does.
        {"Use the update option.", "updateオプションを使ってください。"},
        {"The warning control option suppresses warnings.",
         "警告制御オプションは警告を抑制します。"},
        // Several words in quotes that name no command are a term, translated as one noun
        // phrase in 「」 (the article before them says nothing); before a noun they say which
        // kind, with no particle; a lexicon's whole term in quotes is translated too, a message
        // or a command in quotes is not made a term.
        {"Such a tree is called a \"working tree\".", "そのようなツリーは「作業ツリー」と呼ばれます。"},
        {"This program is useful for finding \"too many levels of symbolic links\" problems.",
         "このプログラムは、「シンボリックリンクの多すぎるレベル」問題を見つけるのに役立ちます。"},
        {"It reports \"broken link\" errors.", "「壊れたリンク」エラーを報告します。"},
        // (an "only" before the quotes limits the term from outside them)
        {"A user can only increase the \"nice value\" of the process.",
         "ユーザーは、プロセスの「nice値」だけを増やすことができます。"},
        {"This worktree is different from the \"main worktree\" prepared by git-init(1).",
         "このワークツリーは、git-init(1)によって準備される「メインワークツリー」とは異なります。"},
        {"Use \"make check\" to run the tests.", "テストを実行するには、「make check」を使ってください。"},
        // "the one" with no noun after it, a name or noun before it or a phrase or participle
        // after it saying which, is a thing said before (もの); "one" alone after a
        // preposition or as what there is counts one (1つ); "the one who" is a person.
        {"It does not match the one in the list.", "それは一覧のものに一致しません。"},
        {"It is used together with the TZ one.", "それはTZのものと共に使われます。"},
        {"The setting will override the one found in the file.",
         "設定はファイルにあるものを上書きします。"},
        {"Store the keys in one.", "キーを1つに保存してください。"},
        {"Use the existing file if there is one.", "1つがある場合は、既存のファイルを使ってください。"},
        {"The one who wrote the file is the owner.", "ファイルを書き込んだ人は所有者です。"},
        // "one or more" with an adjective before the noun counts it, in a condition's
        // subject too; a part "of them" with nothing named before is a part of things
        // (それらの一部), of people when people were named.
        {"If one or more specific targets have been selected, it calls those targets.",
         "1つ以上の特定のターゲットが選択されている場合は、それらのターゲットを呼び出します。"},
        {"Select one or more specific targets.", "1つ以上の特定のターゲットを選択してください。"},
        {"Some of them are optional.", "それらの一部は省略可能です。"},
        {"You can remove some of them.", "それらの一部を削除できます。"},
        {"The users are listed, and some of them are administrators.",
         "ユーザーは一覧表示され、彼らの一部は管理者です。"},
        // What is removed or copied is things; whom one asks are people.
        {"Removing them might cause problems.", "それらを削除すると、問題が起きることがあります。"},
        {"Ask them in forums.", "フォーラムで彼らに尋ねてください。"},
        // A participle the lexicon holds whole after the noun, with an adverb or a phrase
        // before its verb, describes the noun (チェックアウトされたブランチ); with "currently"
        // it is the state the act left (チェックアウトされている).
        {"Show the branch currently checked out.",
         "現在チェックアウトされているブランチを表示します。"},
        {"Show the branch checked out in the worktree.",
         "ワークツリーでチェックアウトされたブランチを表示します。"},
        // After a verb whose object is an act, an -ing word before a bare noun is the act and
        // its object (ファイルを読み込むこと), not a kind of the noun (読み込みのファイル).
        {"It will reject loading files.", "ファイルを読み込むことを拒否します。"},
        {"It supports loading shared objects.", "共有オブジェクトを読み込むことをサポートしています。"},
        // A shared object is the term (共有オブジェクト), not an object someone shared.
        {"Furthermore, shared objects are preloaded only from the standard search directories.",
         "さらに、共有オブジェクトは標準の検索ディレクトリからのみ事前に読み込まれます。"},
        {"It is the second character.", "それは2番目の文字です。"},
        {"The locale specified by the environment affects sort order.",
         "環境で指定されたロケールは並べ替え順序に影響します。"},
        // Access to a thing (への), given to someone, or opening the sentence before be.
        {"Give the users access to the drive.", "ユーザーにドライブへのアクセスを許可してください。"},
        {"Access to the drive is restricted.", "ドライブへのアクセスは制限されています。"},
        // Who knows, reads or reaches the thing, after its noun (Gitが知らないファイル,
        // FreeTypeで読み取り可能な, それから到達可能なすべて).
        {"Only files unknown to Git are removed.", "Gitが知らないファイルだけが削除されます。"},
        {"Use font files readable by FreeType.", "FreeTypeで読み取り可能なフォントファイルを使用してください。"},
        {"Keep the object, along with everything reachable from it.",
         "それから到達可能なすべてと共にオブジェクトを保管してください。"},
        // After the verb, a bare noun and a participle with its phrase and no verb after it
        // is the object's next item.
        {"It removes the cache and files created by the build.",
         "ビルドによって作成されたキャッシュとファイルを削除します。"},
        // A verb that is no noun between a determiner (and its adjective) and a noun names
        // the act the thing is for (除外パターン, 無視規則).
        {"Use the given exclude pattern in addition to the standard ignore rules.",
         "標準の無視規則に加えて指定された除外パターンを使ってください。"},
        // Only before a count limits it (1つのファイルだけ), no 唯一の.
        {"Use only one file.", "1つのファイルだけを使用してください。"},
        // ... and two counts joined after it are either (1つか2つ).
        {"Use only one or two files.", "1つか2つのファイルだけを使用してください。"},
        {"The tool uses only one or two.", "ツールは1つか2つだけを使用します。"},
        // The degree of a large number; a participle with an adverb of several words.
        {"The user specifies a very large number of blocks.",
         "ユーザーは非常に多数のブロックを指定します。"},
        {"Count the blocks tested at a time.", "一度にテストされたブロックを数えてください。"},
        // The same X that + clause: what it is the same as (…のと同じ); the clause ends at
        // ", and" before a verb without a subject.
        {"It is the same file that is used by the program.",
         "それは、プログラムが使うのと同じファイルです。"},
        {"Selected input is written in the same order that it is read, and is written exactly once.",
         "選択した入力は、読み込まれるのと同じ順序で書き込まれ、ちょうど1回だけ書かれます。"},
        // A subject whose phrase holds a wh-clause starts a clause after but.
        {"It works, but the details of what the problem is seem misleading.",
         "動作しますが、問題が何かの詳細は誤解を招くようです。"},
        // In a where-clause's subject a lone -ed form before be is the clause's verb.
        {"The area where the changes happened is marked.", "変更が起こった領域はマークされています。"},
        // A base form that is also a noun, after a determiner's noun and before that + a
        // verb, is the noun the relative clause describes.
        {"Set the file mode that is used.", "使われるファイルモードを設定してください。"},
        // A negative number is one word kept as written.
        {"If the value is 0 or -1, it is ignored.", "値が0または-1の場合は、無視されます。"},
        // Two adjectives joined by and before a noun: the first in its joining form.
        {"It gives better and faster compression.", "より良く、より速い圧縮を実現します。"},
        {"It is a simple and fast tool.", "それは簡単で高速なツールです。"},
        // The state or version before/after a change is the noun's phrase; the noun said
        // again with its article after and starts the outer list's item.
        {"Compare the state before the change and the state after the change.",
         "変更の前の状態と変更の後の状態を比較してください。"},
        // A sequence of things is their run (並び), not an order.
        {"The sequence of numbers ends here.", "数の並びはここで終わります。"},
        // Outside of (の外で); ", that" and a verb describes the noun as ", which" does.
        {"It depends on internals outside of the ABI.", "ABIの外で内部構造に依存します。"},
        {"It avoids upgrade problems with recent GnuTLS versions, that depend on library internals outside of the advertised ABI.",
         "宣伝されたABIの外でライブラリ内部構造に依存する最近のGnuTLSのバージョンのアップグレードの問題を避けます。"},
        // An irregular participle after the subject's noun, before a modal or be.
        {"Any bugs found should be reported to the author.",
         "見つかったバグは作者に報告するべきです。"},
        // (one done before now, by someone named too: "ever published by")
        {"You may choose a version previously published by the Foundation.",
         "財団によって以前に公開されたバージョンを選ぶことができます。"},
        // A participle after "only" and before its phrase, and one before "as" and a noun a
        // thing owns, describe the noun too.
        {"Modules only used for building the program are not installed.",
         "プログラムをビルドするためにのみ使われるモジュールはインストールされていません。"},
        // (and one whose subject's verb follows an aside of including between commas)
        {"Files created by the program, including the log file, are removed.",
         "ログファイルを含めて、プログラムによって作成されるファイルは、削除されます。"},
        // (or an aside in brackets)
        {"Files installed in the directory (see below) are removed.",
         "ディレクトリ（以下を参照）にインストールされるファイルは削除されます。"},
        {"The names must match the expression specified as that option's argument.",
         "名前は、そのオプションの引数として指定された式に一致しなければなりません。"},
        // Counts standing for the things they count (1つか2つ); "only" before phrases joined
        // by or follows the last; a value of a count is no count of things.
        {"Usually only one or two are used.", "通常、1つか2つだけが使われます。"},
        {"Only the user or the administrator can remove the file.",
         "ユーザーまたは管理者だけがファイルを削除できます。"},
        {"A status of two is returned.", "ステータス2が返されます。"},
        // A clause of "it" and a verb in -s closing the phrase describes the noun before it.
        {"Each font contains a list of languages it supports.",
         "各フォントには、サポートする言語の一覧が含まれています。"},
        {"The parsers it generates are portable.", "それが生成するパーサーは移植性があります。"},
        {"Bison and the parsers it generates are portable.",
         "Bisonとそれが生成するパーサーは移植性があります。"},
        {"Please refer to the documentation for the options it supports.",
         "サポートするオプションについては説明書を参照してください。"},
        // (so is one with a verb in the past; after the verb, one with a subject and its
        // article too)
        {"It removes the files it created.", "作成したファイルを削除します。"},
        // "the" and a noun the sentence brought in with "a" is that one (その), but for what
        // a thing is of.
        {"If a file is given, the file is opened.",
         "ファイルが指定された場合は、そのファイルは開かれます。"},
        {"When a variable is made local, it inherits the value of the variable.",
         "変数がローカルにされると、変数の値を継承します。"},
        {"The program prints the names the user gave.", "プログラムはユーザーが与えた名前を出力します。"},
        // After ", or" or "and", a noun with its quantity or article and a participle with its
        // phrase are an item.
        {"Each LIST is made up of one range, or many ranges separated by commas.",
         "各LISTは、1つの範囲、またはコンマで区切られた多くの範囲で構成されています。"},
        {"It reads the input and a file stored in the directory.",
         "入力とディレクトリに保存されたファイルを読み込みます。"},
        // A clause of a subject with its article and a modal, without its pronoun, after a
        // noun; "with" a thing and a participle after a comma, or with an adverb of order, is
        // the state it is in.
        {"Print all values the specified field can take.",
         "指定されたフィールドが取ることができるすべての値を表示します。"},
        {"It lists the entries, with the oldest entries listed first.",
         "最も古い項目が最初に一覧表示された状態で項目を一覧表示します。"},
        // "left" after a noun is what remains; "one" as a value after of or to is 1.
        {"There are no files left.", "残りのファイルはありません。"},
        {"A status of one will be returned.", "ステータス1が返されます。"},
        {"Use the left button.", "左のボタンを使用してください。"},
        // "since" after the object, closing the clause, says which of them (以降の); alone
        // after a verb it stays 以降.
        {"It shows the averages since the last reboot.",
         "最後の再起動以降の平均を表示します。"},
        {"It has run since the last reboot.", "最後の再起動以降実行しました。"},
        // What a thing varies or differs between is what it varies with (によって); an act
        // done among things takes で, one placed or timed between them に.
        {"The format differs between versions.", "形式はバージョンによって異なります。"},
        {"Choose between the two options.", "2つのオプションの間で選んでください。"},
        {"A single quote may not occur between single quotes.",
         "単一引用符が単一引用符の間に発生しないかもしれません。"},
        // What holds among a plain plural is written onto it (パッケージ間の関係), also right
        // after a clause's object; a list, a named pair or one place of a list keeps の間.
        {"The relationships between the packages are shown.",
         "パッケージ間の関係は表示されます。"},
        {"Copies between two remote hosts are transferred.",
         "2つのリモートホスト間のコピーは転送されます。"},
        {"Zip can take advantage of redundancy between files.",
         "Zipはファイル間の冗長性を活用できます。"},
        {"The space between the option and the argument may be omitted.",
         "オプションと引数の間の空白は省略することができます。"},
        // "each other" alone is 互い (互いに with to or with); before a noun it is 他の各.
        {"The processes are visible to each other.", "プロセスは互いに見えます。"},
        {"The two files are compared with each other.", "2つのファイルは互いに比較されます。"},
        {"The license is granted to each other party.", "ライセンスは他の各当事者に付与されます。"},
        // Inside a phrase of a preposition, "with" and a kind picked out among others is what
        // the noun has (を持つ); after a verb's object it stays the means.
        {"The bus is a boundary between users with different privileges.",
         "バスは異なる権限を持つユーザーの間の境界です。"},
        {"This way you can create different builds with different configuration options.",
         "この方法で、異なる設定オプションで異なるビルドを作成できます。"},
        // A date goes from the year down (2000年10月, 2001年3月3日), whichever way it is
        // written; one opening the sentence stands bare before its comma, and "May" beside
        // a number is the month.
        {"Version 2.0 was released in October 2000.", "バージョン2.0は2000年10月にリリースされました。"},
        {"It was released in June.", "それは6月にリリースされました。"},
        {"The release was made on 3 March 2001.", "リリースは2001年3月3日に作られました。"},
        {"On March 3, 2001, the release was made.", "2001年3月3日、リリースは作られました。"},
        {"In May 2000, the team moved.", "2000年5月、チームは移動しました。"},
        {"In 2001, the team moved.", "2001年、チームは移動しました。"},
        // A noun of what lies between things, or an object right before "between", has it
        // as its own phrase wherever the clause goes on; what there is between them, or what
        // is put, copied or moved between them, is the clause's.
        {"It picks a commit between those two endpoints.",
         "それらの2つのエンドポイントの間のコミットを選びます。"},
        {"Check for conflicts between loop devices to avoid problems.",
         "問題を避けるには、ループデバイス間の競合を確認してください。"},
        {"su works as a proxy between the sessions.", "suはセッション間のプロキシとして動作します。"},
        {"There must be no space between the integer and the suffix.",
         "整数と接尾辞の間に空白はあってはなりません。"},
        {"The data is copied directly between the two remote hosts.",
         "データは2つのリモートホストの間で直接コピーされます。"},
        {"Insert padding between the parts or after the last part.",
         "部分の間に、または最後の部分の後にパディングを挿入してください。"},
        // A superlative and of: the one it picks from the whole (…の中で最も…もの); "is
        // called" and a name is the name it goes by (…と呼ばれます).
        {"The most popular of these tools is called Memcheck.",
         "これらのツールの中で最も人気のあるものはMemcheckと呼ばれます。"},
        {"The largest of the files is removed.", "ファイルの中で最も大きいものは削除されます。"},
        {"The program is called foo.", "プログラムはfooと呼ばれます。"},
        // An order things are put in or happen in is 順序; one placed stays 注文.
        {"The order that they are put together may be incorrect.",
         "それらが一緒に置かれる順序は正しくないことがあります。"},
        {"The order you placed is shipped.", "置いた注文は発送されます。"},
        // "a kind of" is one of the kinds of a thing (インデックスの一種).
        {"It is a kind of index.", "それはインデックスの一種です。"},
        // "a series of" is 一連の; "one of" a count of things is one of them.
        {"Run a series of commands.", "一連のコマンドを実行してください。"},
        {"Use one of two methods.", "2つの方法のいずれかを使用してください。"},
        // A place, a location or a step with an infinitive says which (ファイルを保存する場所).
        {"Choose a location to store the files.", "ファイルを保存する場所を選んでください。"},
        // A noun joined to visible by a hyphen is an adjective before a plural noun.
        {"See the file NEWS for the user-visible changes.",
         "ユーザーに見える変更についてはNEWSファイルを参照してください。"},
        // An example of the noun between commas follows it with たとえば.
        {"Remove the file, for example the log.", "ファイル、たとえばログを削除してください。"},
        {"Some programs, for example grep, read the file.",
         "一部のプログラム、たとえばgrepはファイルを読み込みます。"},
        // So are the ones most worth naming, 特に.
        {"Many tools, especially grep, read the file.",
         "多くのツール、特にgrepはファイルを読み込みます。"},
        {"Some modules, most notably SELinux and AppArmor, clear the signal.",
         "一部のモジュール、特にSELinuxとAppArmorはシグナルをクリアします。"},
        // "the only other" is 唯一の他の, no だけ.
        {"The only other file is removed.", "唯一の他のファイルは削除されます。"},
        // non- before a thing is any but that thing; before a quality it stays 非.
        {"Non-blank characters are ignored.", "空白以外の文字は無視されます。"},
        {"Errors writing to non-pipe outputs are diagnosed.",
         "パイプ以外の出力に書くエラーは診断されます。"},
        {"Use non-standard options.", "非標準のオプションを使ってください。"},
        // Days, weeks, months or years counted after for are how long the act lasts, not
        // which thing it is done to (7日間, 1日間, 3か月間); weeks named are 週 (毎週).
        {"Keep the file for seven days.", "7日間ファイルを保持してください。"},
        {"Keep the log for a day.", "1日間ログを保管してください。"},
        {"The backups are stored for three months.", "バックアップは3か月間保存されています。"},
        {"Wait a few weeks.", "数週間待ってください。"},
        {"It runs every week.", "毎週実行します。"},
        // "as many ... as possible" is できるだけ多くの; as needed, 必要なだけ.
        {"Use as many threads as possible.", "できるだけ多くのスレッドを使用してください。"},
        {"Allocate as much memory as needed.", "必要なだけ多くのメモリを割り当ててください。"},
        // A list's items may carry a rate, a participle with its object or examples: the
        // closing ", and" still ends the outer list.
        {"It depends on the size, the number of blocks per group, and the features.",
         "サイズ、グループあたりのブロック数、および機能に依存します。"},
        {"It depends on the size, the speed, and features such as sparse_super.",
         "サイズ、速度、およびsparse_superなどの機能に依存します。"},
        {"Print a checksum, a space, a character indicating input mode, and the name.",
         "チェックサム、空白、入力モードを示す文字、および名前を出力します。"},
        // An aside in brackets may name the thing twice; the "of" phrase after it is still
        // the noun's.
        {"It compares the CRC (cyclic redundancy check, an enhanced checksum) of the file.",
         "ファイルのCRC（巡回冗長検査、強化されたチェックサム）を比較します。"},
        {"The size (the length) of the file is printed.",
         "ファイルのサイズ（長さ）は出力されます。"},
        {"It compares the CRC (a checksum) of the file.",
         "ファイルのCRC（チェックサム）を比較します。"},
        // A noun named again after a comma, closing the sentence, says what it is (…である);
        // after a count of two, the two things named one by one (XとYという).
        {"This is GDB, the debugger.", "これはデバッガであるGDBです。"},
        {"Fontconfig contains two modules, the configuration module and the matching module.",
         "Fontconfigには、設定モジュールと一致するモジュールという2つのモジュールが含まれています。"},
        {"It has two parts, a header and a body.", "それには、ヘッダーと本体という2つの部分があります。"},
        // After the object, "and" and a word in -s with an article is the next verb with its
        // object, no item of the list; what "allows you to" do is followed by that next
        // verb, not lost.
        {"The tool runs your binary, allows you to track its progress, and displays a list of "
         "failures.",
         "ツールは、バイナリを実行し、進行状況を追跡でき、失敗の一覧を表示します。"},
        {"This allows you to copy the file and prints a message.",
         "これにより、ファイルをコピーでき、メッセージを表示します。"},
        // "inside" before a determiner is a preposition, no compound noun (内部); inside
        // another phrase it says where that phrase's thing is.
        {"It stores the data inside the archive.", "アーカイブの中にデータを保存します。"},
        {"xdg-open is for use inside a desktop session.",
         "xdg-openはデスクトップセッションの中の使用のためのものです。"},
        // The double hyphen ending the options, after "after", is a name kept as written;
        // after the subject's noun it opens no clause.
        {"Any argument after -- is a file name.", "--の後の引数はファイル名です。"},
        {"Run it after -- is given.", "--が指定された後で、それを実行してください。"},
        // After the participle of a verb giving a role, "as" and a noun phrase are the role,
        // not a clause of reason; the subject's verb follows.
        {"Files that are used as input should be readable.",
         "入力として使われるファイルは読み取り可能であるべきです。"},
        {"Files that are treated as text must be small.",
         "テキストとして扱われるファイルは小さくなければなりません。"},
        // "Only" opening the sentence before an adjective and a plural noun limits them
        // (…だけ); after "the" it stays 唯一の.
        {"Only clean worktrees can be removed.", "きれいなワークツリーだけが削除できます。"},
        {"The only valid option is -v.", "有効な唯一のオプションは-vです。"},
        // A particle right after the verb, before the object's determiner, is the verb's own.
        {"The packages will trace out all dependent packages.",
         "パッケージはすべての依存するパッケージをトレースします。"},
        {"Pick out the best file.", "最善のファイルを選んでください。"},
        // In a subject, two words in -s joined by "and" before the object are its verbs; a
        // pair before "are" stays two nouns.
        {"The choom command displays and adjusts the score setting.",
         "choomコマンドはスコアの設定を表示し、調整します。"},
        {"The file reads and writes are logged.",
         "ファイルの読み込みと書き込みは記録されます。"},
        {"The program reads and writes files.", "プログラムはファイルを読み、書き込みます。"},
        {"New reads and writes.", "新しい読み込みと書き込み。"},
        // "all but" is every one except those named (…以外のすべて).
        {"All but the last component must exist.",
         "最後の要素以外のすべては存在しなければなりません。"},
        {"Remove all but one file.", "1つのファイル以外のすべてを削除してください。"},
    };
    expectPoliteTranslations(t, std::begin(cases), std::end(cases));
}
