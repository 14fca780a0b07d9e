// Clause structure of long prose: passives and the states they leave, gerunds joined by
// and, subordinate clauses of time and condition, causatives.

#include <gtest/gtest.h>

#include "invariants.h"
#include "wb/engine/transfer.h"

using namespace wb::engine;

namespace {

struct Case {
    const char* english;
    const char* japanese;
};

Transfer clauseTransfer() {
    return Transfer({testLexicon("clause-lexicon.tsv"), testLexicon("long-prose-lexicon.tsv"),
                     testLexicon("prose-lexicon.tsv"), testLexicon("fixture-lexicon.tsv")});
}

void expectPolite(const std::vector<Case>& cases) {
    Transfer t = clauseTransfer();
    TransferOptions polite;
    polite.polite = true;
    for (const Case& c : cases) {
        auto r = t.translate(c.english, polite);
        EXPECT_EQ(r.output(), c.japanese) << c.english;
        expectConsistent(c.english, r);
    }
}

}  // namespace

// "done" with how or by whom it is done is carried out (行われる); alone it is finished.
// Gerunds joined by "and" each keep their object; one before "only" (or "just" and an article)
// and its object is one too, and so is a verb's -ing form alone after a preposition before the
// clause's verb.
TEST(Transfer, DonePassivesAndJoinedGerunds) {
    expectPolite({
        {"This is done by the installer.", "これはインストーラーによって行われます。"},
        {"This is done automatically.", "これは自動的に行われます。"},
        {"The task is done.", "作業は済みです。"},
        {"The copy is done by editing the file and restarting the server.",
         "コピーは、ファイルを編集し、サーバーを再起動することで行われます。"},
        {"The user opens the window by first editing the file.",
         "ユーザーはまずファイルを編集することで窓を開きます。"},
        {"The user opens the window by editing only the file.",
         "ユーザーはファイルだけを編集することで窓を開きます。"},
        {"The user opens the window by editing just the file.",
         "ユーザーはファイルだけを編集することで窓を開きます。"},
        {"The file is copied to just one directory.",
         "ファイルは1つのディレクトリだけにコピーされます。"},
        {"Files copied during editing are large.",
         "編集する間にコピーされるファイルは大きいです。"},
    });
}

// A present passive of a verb whose result lasts is the state it left (されています), in a
// statement or a condition, denied too; what happens at a moment, or in a relative clause,
// stays an event.
TEST(Transfer, PresentPassivesThatReadAsStates) {
    expectPolite({
        {"The package is maintained as a manual.",
         "パッケージはマニュアルとして保守されています。"},
        {"The file is explained in the manual.", "ファイルはマニュアルで説明されています。"},
        {"If the program is installed in the directory, open the window.",
         "プログラムがディレクトリにインストールされている場合は、窓を開いてください。"},
        {"The program is installed automatically.",
         "プログラムは自動的にインストールされます。"},
        {"The file is copied to the disk.", "ファイルはディスクにコピーされます。"},
        // (Denied, a verb whose result stays keeps the state; what is not done at all is an
        // event.)
        {"The program is not installed.", "プログラムはインストールされていません。"},
        {"The file is not copied to the disk.", "ファイルはディスクにコピーされません。"},
        {"The program was installed in the directory.",
         "プログラムはディレクトリにインストールされました。"},
    });
}

// Subordinators of several words, "is complete" as what has come to an end, and a subject
// whose noun is also an adjective before a verb in -s.
TEST(Transfer, SubordinateClausesOfTimeAndCondition) {
    expectPolite({
        {"The file is created as soon as you save it.",
         "それを保存するとすぐに、ファイルは作成されます。"},
        {"Check whether or not the file exists.", "ファイルが存在するかどうかを確認してください。"},
        {"Check whether the file exists or not.", "ファイルが存在するかどうかを確認してください。"},
        // (what an option settles or a program prints takes its question after whether; an if
        // after such a verb stays a condition)
        {"The program prints whether the file exists.",
         "プログラムはファイルが存在するかどうかを印刷します。"},
        {"The window is printed if the file exists.", "ファイルが存在する場合は、窓が印刷されます。"},
        // ("while (not) being copied": the passive going on then, as "while (not) copied")
        {"The window is printed, while not being copied to the disk.",
         "ディスクにコピーされていない間、窓は印刷されます。"},
        {"The window is locked while being copied.", "コピーされる間、窓はロックされます。"},
        // ("It is up to X to ...": whose choice the act is, …のはX次第です)
        {"It is up to the user to copy the file.", "ファイルをコピーするのはユーザー次第です。"},
        // (a base form after the clause's verb in -s is the instruction's next step)
        {"Check whether the file exists and remove it.",
         "ファイルが存在するかどうかを確認して、削除してください。"},
        {"Make sure that the file is copied and restart the program.",
         "ファイルがコピーされていることを確認して、プログラムを再起動してください。"},
        // (between commas after the subject, the clause's own, said first)
        {"The program, when the window is large, copies the file.",
         "窓が大きい場合、プログラムはファイルをコピーします。"},
        {"The file is copied whether or not you use the program.",
         "プログラムを使用するかどうかにかかわらず、ファイルはコピーされます。"},
        // (opening the sentence 後、; written after its main clause 後で)
        {"After the download is complete, restart the computer.",
         "ダウンロードが完了した後、コンピューターを再起動してください。"},
        {"Restart the computer after the download is complete.",
         "ダウンロードが完了した後で、コンピューターを再起動してください。"},
        {"Wait until the download is complete.", "ダウンロードが完了するまで、待ってください。"},
        {"The download is complete.", "ダウンロードは完了しています。"},
        {"The download was complete.", "ダウンロードは完了しました。"},
        {"If the problem persists, contact the administrator.",
         "問題が続く場合は、管理者に連絡してください。"},
        // (a subject whose last noun no dictionary knows)
        {"If the udev db is not available, contact the administrator.",
         "udev dbが利用できない場合は、管理者に連絡してください。"},
        // (Whom one contacts to do a thing is contacted first, then it is done.)
        {"If the problem persists, you must contact the administrator to check the file.",
         "問題が続く場合は、管理者に連絡し、ファイルを確認しなければなりません。"},
        {"Now that the file is copied, the program stops.",
         "ファイルがコピーされるので、プログラムは停止します。"},
        {"The program stops even though the file exists.",
         "ファイルは存在しますが、プログラムは停止します。"},
        // (A concession is said as a statement, then が; so is "while" with a past.)
        {"While the user opened the window, the program stops.",
         "ユーザーは窓を開きましたが、プログラムは停止します。"},
        {"While the user is opening the window, the program stops.",
         "ユーザーが窓を開いている間、プログラムは停止します。"},
        // (A condition on a thing in the past: 場合は after its た form.)
        {"The program stops if the file was copied.",
         "ファイルがコピーされた場合、プログラムは停止します。"},
        // ("once": what follows as soon as it is done, と, the perfect said present; before an
        // instruction it keeps its time.)
        {"Once the file has been copied, the program stops.",
         "ファイルがコピーされると、プログラムは停止します。"},
        // (a subject's noun that a dictionary also lists as an adjective, before has)
        {"Once the key has been copied, the program stops.",
         "キーがコピーされると、プログラムは停止します。"},
        {"Once the user opens the window, the file is large.",
         "ユーザーが窓を開くと、ファイルは大きいです。"},
    });
}

// "make" + a noun + a verb is what it brings about (プログラムが…ようにする); "lets" + a noun
// + a verb in a statement is what the noun can do; a comparative after a verb is how it is
// done (より速く, 古いものより速く, 予想より速く, 以前より速い).
TEST(Transfer, CausativesAndComparativesAfterTheVerb) {
    expectPolite({
        {"The option makes the program copy the file.",
         "オプションはプログラムがファイルをコピーするようにします。"},
        {"The option makes the program run faster.",
         "オプションはプログラムがより速く走るようにします。"},
        {"The option lets the program skip the file.",
         "オプションでプログラムがファイルをスキップできます。"},
        {"The new program runs faster than the old program.",
         "新しいプログラムは古いプログラムより速く走ります。"},
        {"The new program runs faster than expected.", "新しいプログラムは予想より速く走ります。"},
        // (graded by an adverb before it: はるかに速く, 少し速く)
        {"The new program runs much faster.", "新しいプログラムははるかに速く走ります。"},
        {"The new program runs slightly faster than the old program.",
         "新しいプログラムは古いプログラムより少し速く走ります。"},
        {"The file is bigger than expected.", "ファイルは予想より大きいです。"},
        {"The new program is faster than before.", "新しいプログラムは以前より速いです。"},
        {"You must make copies of the file.", "ファイルのコピーを作らなければなりません。"},
        // (What the reader must cause a thing to include is said of the thing, には.)
        {"You must cause the files to include the license.",
         "ファイルには、ライセンスを含めなければなりません。"},
    });
}

// A phrase between commas after the verb ends at its comma: the list after it is the object,
// however its own noun is described.
TEST(Transfer, APhraseBetweenCommasBeforeAListedObject) {
    expectPolite({
        {"You must keep, in the copy that you distribute, the license, the key and the file.",
         "あなたが配布するコピーにライセンス、キー、およびファイルを保持しなければなりません。"},
        {"You must keep, in the copy, the license and the file.",
         "コピーにライセンスとファイルを保持しなければなりません。"},
    });
}

// The state an object is made in (執行可能にする), also in the passive (利用可能にされる);
// what is done to a thing had (パッチが適用されていない, インストールされていなければならない).
TEST(Transfer, StatesMadeAndThingsHadDone) {
    expectPolite({
        {"You must make it enforceable.", "執行可能にしなければなりません。"},
        {"The file must also be made available in the directory.",
         "ファイルはディレクトリでも利用可能にしなければなりません。"},
        {"The file does not have patches applied.",
         "ファイルにはパッチが適用されていません。"},
        {"You must have the program installed.",
         "プログラムがインストールされていなければなりません。"},
        {"You must have the program.", "プログラムがなければなりません。"},
        // What this makes of a thing is the state the thing comes to be in, a degree or an
        // adverb closing it included.
        {"This makes the file very slow.", "これにより、ファイルがとても遅くなります。"},
        {"This makes the file sparse in-place.", "これにより、ファイルがその場でスパースになります。"},
        {"This makes it ideal.", "これにより、理想的になります。"},
    });
}

// An adverb between be and its participle or complement leaves the passive a passive and the
// complement a complement.
TEST(Transfer, AdverbsBetweenBeAndWhatFollows) {
    expectPolite({
        {"The file is often copied to the disk.", "ファイルはよくディスクにコピーされます。"},
        // (also of what is done to the subject: the subject's も)
        {"The files are also maintained as a manual.",
         "ファイルもマニュアルとして保守されています。"},
        {"The file is also available.", "ファイルも利用可能です。"},
        // (a subject first met too: not ファイルが…また作成されます)
        {"A file will also be created in the window.", "ファイルも窓に作成されます。"},
        {"The program is probably a manual.", "プログラムは多分マニュアルです。"},
        // (an adverb of several words before the participle too)
        {"The file is at least copied to the disk.",
         "ファイルはディスクに少なくともコピーされます。"},
    });
}

// "be going to" is what will happen; consider takes whether; after by (before, after,
// without) an -ing verb before a plain noun is the act;
// "so that" after a comma is a purpose still.
TEST(Transfer, FuturesPurposesAndGerundsOfMeans) {
    expectPolite({
        {"The program is not going to copy the file.", "プログラムはファイルをコピーしません。"},
        {"The file is probably not going to be copied.", "ファイルは多分コピーされません。"},
        // (What a thing will be is what it comes to be, になる; usually it is what it is.)
        {"The copy will be a large file.", "コピーは大きなファイルになります。"},
        {"The copy will probably be a large file.", "コピーは多分大きなファイルです。"},
        {"Consider whether the file should be copied.",
         "ファイルがコピーされるべきかどうかを考えてください。"},
        {"You can open the window by pressing keys.", "キーを押すことで窓を開くことができます。"},
        // (a comma after the means when a good part of the clause follows it)
        {"The user opens the large window of the server by copying the file.",
         "ユーザーは、ファイルをコピーすることで、サーバーの大きな窓を開きます。"},
        // ("so that" is the purpose; after a comma it brings the result, as "so" does.)
        {"The file is copied so that the user opens the window.",
         "ユーザーが窓を開くように、ファイルはコピーされます。"},
        {"The file is copied, so that the user opens the window.",
         "ファイルはコピーされるので、ユーザーは窓を開きます。"},
        // (a purpose after another clause after the main one is said first too)
        {"The file is copied before the user opens the window so that the program stops.",
         "プログラムが停止するように、ユーザーが窓を開く前に、ファイルはコピーされます。"},
    });
}

// What asks for the object of a clause after know/describe/...: 何を…か, or before the
// subject's noun for which one, どの…か; a base form between
// a name and a verb in -s is the subject's noun.
TEST(Transfer, WhatClausesAndNounsBeforeTheirVerb) {
    expectPolite({
        {"The manual describes what the program copies.",
         "マニュアルはプログラムが何をコピーするかを説明します。"},
        {"Open the window only if you know what you are doing.",
         "何をしているかを知っている場合にのみ、窓を開いてください。"},
        // (The one condition of two joined by "or" is said on the last.)
        {"Open the window only if the file is empty or if the file is new.",
         "ファイルが空の場合、またはファイルが新しい場合にのみ、窓を開いてください。"},
        {"The manual describes what it is.", "マニュアルはそれが何かを説明します。"},
        // (What before the subject's noun asks which one: どのファイルが…か.)
        {"You must know what files are copied.",
         "どのファイルがコピーされるかを知っていなければなりません。"},
        {"The manual describes what program opens the window.",
         "マニュアルはどのプログラムが窓を開くかを説明します。"},
        {"The zorbo copy opens the window.", "zorboコピーは窓を開きます。"},
    });
}

// Conditions on the thing spoken of: "if it ...", "if given" (与えられている場合は), an
// adjective that is a verb's past before 場合; be + to + a verb is what it is (…ことです), of
// "this" why it is (…ためです), of the default alone what is done by default (デフォルトでは、…).
TEST(Transfer, ConditionsOnThingsAndBeToAVerb) {
    expectPolite({
        {"The file is copied if it does not exist.",
         "存在しない場合は、ファイルはコピーされます。"},
        {"If given, the file is copied.", "指定された場合は、ファイルはコピーされます。"},
        {"If the window is open, copy the file.",
         "窓が開いている場合は、ファイルをコピーしてください。"},
        {"The default is to copy the file.", "デフォルトでは、ファイルをコピーします。"},
        {"This is to copy the file.", "これはファイルをコピーするためです。"},
    });
}

// The it or they of a condition, a reason or a time said before its clause is the thing that
// clause speaks of and goes unsaid; it stays where the clause also acts on a thing it could
// stand for and where it is acted on itself. They of people goes unsaid too outside a licence,
// unless the sentence speaks of you, us or them as well. Of a condition on the things the
// clause acts on, named last before it, they names them and the object says それら. The it of
// a main clause that does not open the sentence goes unsaid too. A reason whose unsaid it is
// the subject follows that subject as the topic (プログラムは、…ため、停止します).
TEST(Transfer, ItAndTheyOfASubordinateClauseSaidFirst) {
    expectPolite({
        {"The program stops because it requires the file.",
         "プログラムは、ファイルを必要とするため、停止します。"},
        {"The files are copied if they exist.", "存在する場合は、ファイルはコピーされます。"},
        // (not the it of "it is important to ...", which stands for the act)
        {"The program stops because it is important to copy the file.",
         "ファイルをコピーすることは重要なので、プログラムは停止します。"},
        {"The program copies the file until it stops.",
         "プログラムは、それが停止するまでファイルをコピーします。"},
        {"The program stops the servers if they copy it.",
         "それらがコピーする場合、プログラムはサーバーを停止します。"},
        {"The users stop the program because they require the file.",
         "ユーザーは、ファイルを必要とするため、プログラムを停止します。"},
        // (A bare "this is" with its reason says what the reason is: これは、…ためです.)
        {"This is because the program requires the file.",
         "これは、プログラムがファイルを必要とするためです。"},
        {"That was because the file was copied.", "それは、ファイルがコピーされたためでした。"},
        {"The user stops the program if they copy the file.",
         "ファイルをコピーする場合、ユーザーはプログラムを停止します。"},
        {"The program copies the files unless they are small.",
         "ファイルが小さくない限り、プログラムはそれらをコピーします。"},
        {"For each of the files, it stops the servers.", "各ファイルについて、サーバーを停止します。"},
        {"The program copies the servers to the files if they exist.",
         "それらが存在する場合、プログラムはサーバーをファイルにコピーします。"},
    });
}

// ", where" and a clause: one of what is done there describes the noun before it; one saying
// what its own subject is follows the statement, a name it defines with ここで.
TEST(Transfer, ClausesOfWhereAfterAComma) {
    expectPolite({
        {"The program opens a window, where files can be copied.",
         "プログラムは、ファイルがコピーできる窓を開きます。"},
        {"The user opens the window, where small files are free and large files are open.",
         "ユーザーは窓を開き、小さなファイルは自由で、大きなファイルは開いています。"},
        {"The program copies the file, where N is the name of the disk.",
         "プログラムはファイルをコピーし、ここで、Nはディスクの名前です。"},
    });
}

// "Never"/"Always" opening an instruction, as does a base form before a plural noun and a
// preposition; a last noun that is also a verb before a modal ends the subject of a condition.
TEST(Transfer, InstructionsWithNeverAndSubjectsBeforeAModal) {
    expectPolite({
        {"Never copy the file.", "ファイルをコピーしないでください。"},
        {"Copy keys to the user.", "キーをユーザーにコピーしてください。"},
        {"Always copy the file.", "いつもファイルをコピーしてください。"},
        {"If the user copy cannot be opened, copy the file.",
         "ユーザーコピーが開けない場合は、ファイルをコピーしてください。"},
    });
}

// An adverb before the subject of a clause after a subordinator ("because otherwise": what
// would happen if it were not done, said first, そうしないと); a participle of documentation
// whose adjective sense misleads stays a passive. "might not" denies the verb itself.
TEST(Transfer, SentenceAdverbsAndPassivesOfDocumentation) {
    expectPolite({
        {"The user copies the file because otherwise the program stops.",
         "そうしないとプログラムが停止するため、ユーザーはファイルをコピーします。"},
        {"The program might not stop.", "プログラムは停止しないかもしれません。"},
        // (What a thing might do is what happens now and then; a person's might is a guess.)
        {"The program might stop.", "プログラムは停止することがあります。"},
        {"The user might stop.", "ユーザーは停止するかもしれません。"},
        // ("That is, ...": what was said, put another way; "That is the file" stays a clause.)
        {"That is, the file is large.", "つまり、ファイルは大きいです。"},
        {"That is the file.", "それはファイルです。"},
        {"The patch is applied to the file.", "パッチはファイルに適用されます。"},
        // (an adverb of several words between commas after the subject is said first)
        {"The program, for example, copies the file.", "例えば、プログラムはファイルをコピーします。"},
    });
}

// "using X" after the verb or its object says how it is done, first in its te form.
TEST(Transfer, UsingAsTheMeans) {
    expectPolite({
        {"You can install the program using the key.",
         "キーを使用してプログラムをインストールできます。"},
        {"The file is copied using the program.",
         "ファイルはプログラムを使用してコピーされます。"},
    });
}

// "as is" and a participle is "as" and a passive whose subject goes unsaid, what stands
// written (説明されているように); "as is" alone is the licence's 現状のまま.
TEST(Transfer, AsIsAndAParticiple) {
    expectPolite({
        {"The file is copied, as is explained in the manual.",
         "マニュアルで説明されているように、ファイルはコピーされます。"},
        {"The file is provided as is.", "ファイルは現状のまま提供されます。"},
        // (after be alone, the state it is in: 現状のままです)
        {"The file is as is.", "ファイルは現状のままです。"},
    });
}

// What a relative clause's noun has is what there is (制限がないディレクトリ); a first word
// that is also a noun, more nouns and be make a statement, not an instruction.
TEST(Transfer, RelativeClausesOfHavingAndNounsBeforeBe) {
    expectPolite({
        {"The file is copied to directories which do not have a limit.",
         "ファイルは、制限がないディレクトリにコピーされます。"},
        {"Users who have a key can open the window.", "キーがあるユーザーは窓を開くことができます。"},
        {"Copy protection is a feature.", "コピー保護は機能です。"},
        {"Copy the file.", "ファイルをコピーしてください。"},
    });
}

// "A as well as B" joins both, also as a subject before its verb; "as well" alone is も;
// ", as well as B" closing the sentence is what the clause holds for besides (Bに加えて、).
TEST(Transfer, AsWellAsJoinsTwoPhrases) {
    expectPolite({
        {"The manual as well as the license can be copied.",
         "マニュアルとライセンスはコピーできます。"},
        {"The user copies the file as well as the license.",
         "ユーザーはファイルとライセンスをコピーします。"},
        {"The user copies the file as well.", "ユーザーはファイルもコピーします。"},
        // (after the clause's comma, closing the sentence, what it holds for besides: said
        // first)
        {"The files are copied, as well as the license.",
         "ライセンスに加えて、ファイルはコピーされます。"},
    });
}

// A condition met by something that happens is said as done (コピーされた場合, 見つけた場合);
// a passive whose result stays says the state (接続されている場合); one that holds for a
// while, a denied one and one of use keep the present.
TEST(Transfer, ConditionsSaidAsDone) {
    expectPolite({
        {"If the file is copied, the program stops.",
         "ファイルがコピーされた場合、プログラムは停止します。"},
        {"If you find the file, copy it.", "ファイルを見つけた場合は、コピーしてください。"},
        {"If the copy fails, the program stops.", "コピーが失敗した場合、プログラムは停止します。"},
        {"If the file is not copied, the program stops.",
         "ファイルがコピーされていない場合、プログラムは停止します。"},
        {"If no file is copied, the program stops.",
         "ファイルがコピーされていない場合、プログラムは停止します。"},
        {"If you use the file, the program stops.",
         "ファイルを使用する場合、プログラムは停止します。"},
        {"If the file exists, the program stops.",
         "ファイルが存在する場合、プログラムは停止します。"},
        {"If the file is installed, the program stops.",
         "ファイルがインストールされている場合、プログラムは停止します。"},
        {"If the file is connected, the program stops.",
         "ファイルが接続されている場合、プログラムは停止します。"},
    });
}

// An act done without another says the other by its verb (編集せずに); a licence says it in
// full (影響することなく) and what an act goes without as なしに; elsewhere a thing gone
// without is なしで.
TEST(Transfer, ActsDoneWithoutAnother) {
    expectPolite({
        {"The program stops without editing the file.",
         "プログラムはファイルを編集せずに停止します。"},
        {"Copy the file without opening it.", "開かずにファイルをコピーしてください。"},
        {"The license stops without affecting the warranty.",
         "ライセンスは保証に影響することなく停止します。"},
        {"The license is granted without warranty.", "ライセンスは保証なしに付与されます。"},
        {"The program stops without the file.", "プログラムはファイルなしで停止します。"},
        // (Opening the sentence, what it lacks is the case where the rest holds.)
        {"Without the file, the program stops.", "ファイルがない場合、プログラムは停止します。"},
    });
}

// "even if": what holds whatever the clause says is the clause in its te form and も
// (大きくても, 失敗しなくても); a licence keeps 場合でも.
TEST(Transfer, WhatHoldsEvenIf) {
    expectPolite({
        {"The program stops even if the file is large.",
         "ファイルが大きくても、プログラムは停止します。"},
        {"The program stops even if the copy does not fail.",
         "コピーが失敗しなくても、プログラムは停止します。"},
        {"The license stops even if the warranty is copied.",
         "保証がコピーされる場合でも、ライセンスは停止します。"},
        // (An act as the subject of what it leaves unchanged is said so too; of what it will
        // bring about, as its condition with と.)
        {"Copying the file does not stop the program.",
         "ファイルをコピーしても、プログラムを停止しません。"},
        {"Copying the file will stop the program.",
         "ファイルをコピーすると、プログラムを停止します。"},
        // (So inside a clause of a reason or one to keep in mind.)
        {"The user opens the window, because copying the file stops the program.",
         "ファイルをコピーすると、プログラムを停止するため、ユーザーは窓を開きます。"},
        // (An act compared with others is the one said with ほうが.)
        {"Copying the file is faster.", "ファイルをコピーするほうがより速いです。"},
    });
}

// A state joined to what follows is written ており in a polite statement.
TEST(Transfer, StatesJoinedToTheNext) {
    expectPolite({
        {"The file is installed and the program stops.",
         "ファイルはインストールされており、プログラムは停止します。"},
    });
}

// Two when-clauses joined by "or" (with a comma or not) keep とき; one alone of what happens
// each time, or will happen, is と. A time before a modal, a state, what is going on or a
// clause without its own subject keeps とき: written after its clause ときに, opening the
// sentence ときは, as before what must be done.
TEST(Transfer, WhenClausesJoinedByOr) {
    expectPolite({
        {"The program stops when the file is copied or when the window is open.",
         "ファイルがコピーされたとき、または窓が開いているとき、プログラムは停止します。"},
        {"When the file is copied, or when the window is open, the program stops.",
         "ファイルがコピーされたとき、または窓が開いているとき、プログラムは停止します。"},
        // (a base form after ", but" is no second verb of a condition's singular subject)
        {"Copy the file if the window is open, but close the window.", "窓が開いている場合は、ファイルをコピーしてください。ただし、窓を閉めてください。"},
        // (after a request, ", but" and the next request: a sentence of its own, ただし、)
        {"Open the file but do not edit it.", "ファイルを開いてください。ただし、編集しないでください。"},
        // (", but" and a clause: a second condition set against the first, said with が)
        {"If the file is not copied, but the window is open, the program stops.", "ファイルがコピーされていないが、窓が開いている場合、プログラムは停止します。"},
        {"When the file is copied, the program stops.",
         "ファイルがコピーされると、プログラムは停止します。"},
        {"When the file is copied, the user must open the window.",
         "ファイルがコピーされたときは、ユーザーは窓を開かなければなりません。"},
        {"When the file is copied, the program will stop.",
         "ファイルがコピーされると、プログラムは停止します。"},
        {"When the user copies the file, the program is stopping.",
         "ユーザーがファイルをコピーするとき、プログラムは停止しています。"},
        {"The file is copied when opening the window.",
         "ファイルは、窓を開くときにコピーされます。"},
        {"When opening the window, copy the file.",
         "窓を開くときは、ファイルをコピーしてください。"},
        // (written after an act with no subject of its own, inside a sentence under way:
        // ときに with no comma)
        {"If the file is large, copy it when opening the window.",
         "ファイルが大きい場合は、窓を開くときにそれをコピーしてください。"},
        // Written after a clause of what is done to its topic, or what the topic is, a moment
        // is said after the topic (ファイルは、…ときにコピーされます); a thing that happens
        // when another does keeps the order of time.
        {"The file is copied when the program stops.",
         "ファイルは、プログラムが停止したときにコピーされます。"},
        {"The program stops when the user copies the file.",
         "ユーザーがファイルをコピーするとき、プログラムは停止します。"},
        // A when-clause of a state or of an option given is the case the statement holds in,
        // said first (…場合、); what should be done then, ときは.
        {"The file is copied when the window is not open.",
         "窓が開いていない場合、ファイルはコピーされます。"},
        {"The file should be copied when the option is used.",
         "オプションが使用されるときは、ファイルはコピーするべきです。"},
        // So are before, until and unless; after a comma the condition stays first.
        {"The file is copied before the program stops.",
         "ファイルは、プログラムが停止する前にコピーされます。"},
        {"The file is not copied until the user opens the window.",
         "ファイルは、ユーザーが窓を開くまでコピーされません。"},
        {"The file is not copied unless the user opens the window.",
         "ファイルは、ユーザーが窓を開かない限りコピーされません。"},
        {"The file is copied, unless the user opens the window.",
         "ユーザーが窓を開かない限り、ファイルはコピーされます。"},
        // (前に and まで take no past either: 開く前に, 開くまで.)
        {"The file was copied before the user opened the window.",
         "ファイルは、ユーザーが窓を開く前にコピーされました。"},
        {"The file was not copied until the user opened the window.",
         "ファイルは、ユーザーが窓を開くまでコピーされませんでした。"},
        // (限り takes no past: what was done is a state now, 開いていない限り.)
        {"The file is copied unless the user opened the window.",
         "ファイルは、ユーザーが窓を開いていない限りコピーされます。"},
        // (just or immediately before it: close before or after, 直前に, 直後に)
        {"Copy the file just before the program stops.",
         "プログラムが停止する直前に、ファイルをコピーしてください。"},
        {"The file is copied immediately after the program stops.",
         "プログラムが停止した直後に、ファイルはコピーされます。"},
    });
}

// "for" + a noun phrase + "to" + a verb after a verb's object is the clause's purpose with
// its own subject; after a noun a purpose describes (a threshold) it describes the noun.
TEST(Transfer, ForAndToAsAPurposeWithItsSubject) {
    expectPolite({
        {"You must restart the program for the file to be copied.",
         "ファイルがコピーされるためにプログラムを再起動しなければなりません。"},
        {"You must keep a condition for the file to be copied.",
         "ファイルがコピーされるための条件を保持しなければなりません。"},
        // (a noun that would take the infinitive itself does it there; "in order for" too)
        {"You must restart the program in order for the option to stop.",
         "オプションが停止するためにプログラムを再起動しなければなりません。"},
    });
}

// What should or must (not) be done to a thing is said actively with the thing as the topic
// (保存するべきです, コピーしてはなりません); a person, an agent or a relative clause keeps the
// passive.
TEST(Transfer, DutiesOfThingsSaidActively) {
    expectPolite({
        {"The file should be stored on the disk.", "ファイルはディスクに保存するべきです。"},
        {"The file must be copied.", "ファイルはコピーしなければなりません。"},
        {"The user must be copied.", "ユーザーはコピーされなければなりません。"},
        {"The file must be copied by the user.",
         "ファイルはユーザーによってコピーされなければなりません。"},
        {"The file must not be copied.", "ファイルはコピーしてはなりません。"},
    });
}

// What a thing should be: べき follows である or an i-adjective's ある, never the bare word.
TEST(Transfer, ShouldBeWithComplement) {
    expectPolite({
        {"The name should be useful.", "名前は有用であるべきです。"},
        {"The value should be a number.", "値は数であるべきです。"},
        {"The file should be small.", "ファイルは小さくあるべきです。"},
    });
}

// A need denied takes は (必要はありません); "should" before "need to" is in the need already;
// "need to be" and a participle of the sentence's own thing is said actively, the thing its topic
// (ファイルはコピーする必要); inside another clause it stays a passive; a complement takes である
// (である必要); "may need" is a guess, not leave.
TEST(Transfer, NeedsDeniedAndShouldBeforeNeed) {
    expectPolite({
        {"You do not need to copy the file.", "ファイルをコピーする必要はありません。"},
        {"You should not need to copy the file.", "ファイルをコピーする必要はありません。"},
        {"You need to copy the file.", "ファイルをコピーする必要があります。"},
        {"The file needs to be copied.", "ファイルはコピーする必要があります。"},
        {"You do not need to be a user.", "ユーザーである必要はありません。"},
        {"You may need to copy the file.", "ファイルをコピーする必要があるかもしれません。"},
    });
}

// "..., but" and a verb of the same subject: the first said in full, then が、; a clause of
// its own after "but" keeps its subject.
TEST(Transfer, ButWithASecondVerbOfTheSameSubject) {
    expectPolite({
        {"The user copies the file but does not open the window.",
         "ユーザーは、ファイルをコピーしますが、窓を開きません。"},
        {"The file is free, but stops the program.",
         "ファイルは自由ですが、プログラムを停止します。"},
        // (", and" before a second verb of the same subject, or its auxiliary.)
        {"The user copies the file, and opens the window.",
         "ユーザーはファイルをコピーし、窓を開きます。"},
        // ("and then" and a second object closing the sentence: the verb said again)
        {"The user copies the file and then the window.",
         "ユーザーはファイルをコピーし、それから窓をコピーします。"},
        {"The file is copied, and will be opened.", "ファイルはコピーされ、開かれます。"},
        // (A second adjective or participle of the same be, after a condition too.)
        {"The file is free, but not available.", "ファイルは自由ですが、利用できません。"},
        {"The file is copied if the user opens the window, and opened otherwise.",
         "ユーザーが窓を開く場合、ファイルはコピーされ、そうでない場合は開かれます。"},
        // (a condition of its own after the second predicate is said first within it)
        {"The file is copied if the user opens the window, but opened if the program stops.",
         "ユーザーが窓を開く場合、ファイルは、コピーされますが、プログラムが停止した場合は、開かれます。"},
        // (A bare be after a modal or not, closing the clause after ", but", leaves the
        // first clause's passive unsaid: said again.)
        {"The file must be copied, but the window need not be.", "ファイルはコピーしなければなりませんが、窓はコピーされる必要はありません。"},
        // (so after a comma or a semicolon alone: the denial kept, said again)
        {"The file is copied, the window is not.",
         "ファイルはコピーされます。窓はコピーされません。"},
        {"The file is copied; the window is not.",
         "ファイルはコピーされます。窓はコピーされません。"},
        // (after an adjective or a noun: what was said denied, そうではない)
        {"The file is free, but the window is not.",
         "ファイルは自由ですが、窓はそうではありません。"},
        {"If the file is free and the window is not, the user stops.",
         "ファイルが自由で、窓がそうでない場合、ユーザーは停止します。"},
        // (not before the second participle after the comma alone: denied)
        {"The file is opened, not copied.", "ファイルは開かれ、コピーされません。"},
        // (After ", but" a participle of the same be stays a passive, never the verb's past.)
        {"The file is copied, but opened later.", "ファイルはコピーされますが、後で開かれます。"},
        {"The file is free, but copied to the disk.",
         "ファイルは自由ですが、ディスクにコピーされます。"},
        // (Two participles of a sentence-like noun and する denied by one not: neither.)
        {"The file is not copied or edited.", "ファイルはコピーまたは編集されません。"},
    });
}

// An adverb between a modal and its verb, or later between be and its participle, is the
// clause's own ("will indeed be removed": 実際に削除されます, "is later ignored": 後で無視
// されます); "later than" still compares. So does "may or may not" before a bare verb.
TEST(Transfer, AdverbsInsideTheVerbGroup) {
    expectPolite({
        {"The file will indeed be removed.", "ファイルは実際に削除されます。"},
        {"The file will nonetheless be removed.", "ファイルはそれでも削除されます。"},
        {"The value is later ignored.", "値は後で無視されます。"},
        // ("may or may not": both happen, each in some cases, 停止する場合と停止しない場合)
        {"The file may or may not be removed.",
         "ファイルは削除される場合と削除されない場合があります。"},
        {"The program may or may not stop.",
         "プログラムは停止する場合と停止しない場合があります。"},
    });
    // What a thing becomes, said by a past form, is the state it comes to be in (破損した状態に
    // なる), not one it stays in (破損したままになる).
    expectPolite({
        {"The file becomes corrupt.", "ファイルは破損した状態になります。"},
        {"The file will become corrupt.", "ファイルは破損した状態になります。"},
    });
}

// A "not" after do, or a "never", before the first of two verbs joined by "or" denies both:
// neither is done, in a statement, its past and an instruction alike; the two share one
// ending where they can, else each keeps the denial. A second verb that has a form of its own
// ("does not exist or is large") is not denied.
TEST(Transfer, DenialSharedByVerbsJoinedByOr) {
    expectPolite({
        {"The user does not copy or delete the file.", "ユーザーはファイルをコピーまたは削除しません。"},
        {"The user did not copy or delete the file.",
         "ユーザーはファイルをコピーまたは削除しませんでした。"},
        {"The user never copies or deletes the file.",
         "ユーザーはファイルをコピーまたは削除することはありません。"},
        {"Do not copy or delete the file.", "ファイルをコピーまたは削除しないでください。"},
        {"Never copy or delete the file.", "ファイルをコピーまたは削除しないでください。"},
        {"Copy or delete the file.", "ファイルをコピーまたは削除してください。"},
        // (two steps that cannot share one ending: one or the other, 読むか、書いてください)
        {"Read or write the file.", "ファイルを読むか、書いてください。"},
        {"Remove or rename the file.", "ファイルを削除するか、名前を変更してください。"},
        {"The user does not read or write the file.", "ユーザーはファイルを読まず、書きません。"},
        {"Do not read or write the file.", "ファイルを読まず、書かないでください。"},
        // (a verb whose Japanese holds its own object, 名前を変更する, takes the object the two
        // share as the first does, ファイルを)
        {"Do not remove or rename the file.", "ファイルを削除せず、名前を変更しないでください。"},
        {"If the file does not exist or is large, the program stops.",
         "ファイルが存在せず、または大きい場合、プログラムは停止します。"},
    });
}

// After a verb, a word that is a noun and a base-form verb before "if" ends the object as its
// noun; the condition is said first.
TEST(Transfer, AnObjectNounBeforeIf) {
    expectPolite({
        {"You can read the manual using the user copy if it exists.",
         "それが存在する場合は、ユーザーコピーを使用してマニュアルを読むことができます。"},
    });
}

// "only" after a modal, before its verb, limits the object (ファイルだけを).
TEST(Transfer, OnlyAfterAModal) {
    expectPolite({
        {"You can only copy the file.", "ファイルだけをコピーできます。"},
        // (after a modal, "and" + a base form before "by" and an -ing word: a second verb)
        // (so before a program's name in lower case that no dictionary knows)
        {"You can copy the file and call fsck.", "ファイルをコピーし、fsckを呼び出すことができます。"},
        {"You can copy the file and start by opening the window.",
         "ファイルをコピーし、窓を開くことで始まることができます。"},
        // (before a verb that a phrase or a clause of its own follows, the one case)
        {"The program only stops if the window is large.",
         "窓が大きい場合にのみ、プログラムは停止します。"},
    });
}

// What a licence has its parties claim, pretend, promise or acknowledge is a that-clause
// (書いたと主張する, 書いたふりをする, 動作することを約束する); a licence forbids with
// てはならない.
TEST(Transfer, ThatClausesOfLicences) {
    expectPolite({
        {"You must not claim that you wrote the program.",
         "プログラムを書いたと主張してはなりません。"},
        {"You may not pretend that you wrote the program.",
         "プログラムを書いたふりをしてはなりません。"},
        {"The user promises that the program works.",
         "ユーザーはプログラムが働くことを約束します。"},
        {"The user acknowledges that the license is free.",
         "ユーザーはライセンスが自由であることを認めます。"},
        {"You must not copy the license.", "ライセンスをコピーしてはなりません。"},
    });
}

// Words that make no clause go phrase by phrase, but a clause that starts after them is
// parsed as one again and said in Japanese order (verb last).
TEST(Transfer, AClauseAfterWordsNotUnderstood) {
    expectPolite({
        {"Most old files the user copies the window.",
         "最も古いファイルユーザーは窓をコピーします。"},
        // (A verb with its object and phrases up to the end: the verb last; ", and" adds no
        // と after the comma.)
        {"The file, and then copies the window to the disk.",
         "ファイル、それから窓をディスクにコピーします。"},
        // (A word in -ed before a noun describes it: no past with an object, a past needs a
        // subject.)
        {"The file, and deleted windows from the disk.",
         "ファイル、および削除された窓ディスクから。"},
        // (An "if" opening such words before a comma and a clause: the condition closes
        // with 場合, の場合 after a noun or a name.)
        {"If true or --all, the program stops.", "trueまたは--allの場合、プログラムは停止します。"},
        {"If the file or the window, the program stops.",
         "ファイルまたは窓の場合、プログラムは停止します。"},
    });
}

// A demonstrative standing as the subject: before a modal, be, do, or a word in -s that after
// "this" can only be a verb; after a subordinator it starts the clause.
TEST(Transfer, DemonstrativesAsSubjects) {
    expectPolite({
        {"This copies files to the disk.", "これはファイルをディスクにコピーします。"},
        {"Although this can copy the file, the user opens the window.",
         "これはファイルをコピーできますが、ユーザーは窓を開きます。"},
        {"Because this is free, the user copies the file.",
         "これが自由なので、ユーザーはファイルをコピーします。"},
        {"The user copies the file, provided that this does not stop the program.",
         "これがプログラムを停止しない限り、ユーザーはファイルをコピーします。"},
        // (a word in -s after "this" is its verb, even closing the clause; after a verb that
        // seldom takes an object, a clause with no comma is the main one)
        {"If this fails, the program stops.", "これが失敗した場合、プログラムは停止します。"},
        {"If this fails the program stops.", "これが失敗した場合、プログラムは停止します。"},
        // (so with an adverb before its verb; after a semicolon and/but opens a new sentence)
        {"If this also fails, the program stops.", "これも失敗した場合、プログラムは停止します。"},
        {"The user copies the file; and if that still fails, the program stops.",
         "ユーザーはファイルをコピーします。また、それがまだ失敗した場合、プログラムは停止します。"},
        {"The user copies the file; but if that is free, the program stops.",
         "ユーザーはファイルをコピーします。しかし、それが自由な場合、プログラムは停止します。"},
    });
}

// "had to" in a text of software is a need (必要があった), elsewhere or of a state the past of
// must; "be likely/unlikely to" is what may well be so
// (可能性がある, 可能性は低い); "be required to", "do not have to" and "will have to" are a
// need; "wait for X to" waits for X doing it; "more" + a noun + "than" says what it is
// compared with.
TEST(Transfer, HadToAndLikelyTo) {
    expectPolite({
        {"The file had to be copied.", "ファイルはコピーする必要がありました。"},
        {"You had to study English.", "英語を勉強しなければなりませんでした。"},
        {"The file has to be in the directory.", "ファイルはディレクトリになければなりません。"},
        {"The files are likely to be copied.", "ファイルはコピーされる可能性があります。"},
        {"The program is unlikely to stop.", "プログラムは停止する可能性は低いです。"},
        {"The program is also not likely to stop.", "プログラムも停止する可能性は低いです。"},
        {"You are required to copy the file.", "ファイルをコピーする必要があります。"},
        {"You are not required to copy the file.", "ファイルをコピーする必要はありません。"},
        // ("have to" denied, or after another modal, is a need too: never a prohibition.)
        {"You do not have to copy the file.", "ファイルをコピーする必要はありません。"},
        {"You will have to copy the file.", "ファイルをコピーする必要があります。"},
        {"You may have to copy the file.", "ファイルをコピーする必要があるかもしれません。"},
        {"Wait for the program to stop.", "プログラムが停止するのを待ってください。"},
        {"The user copies more files than the program.",
         "ユーザーはプログラムよりも多くのファイルをコピーします。"},
    });
}

// "There"/"Here" before the subject and its verb is the place pointed to, said first; "there"
// right after the subject's noun, before its verb, is the one at that place (そこのファイル);
// an infinitive after what there is says what it is there to do.
TEST(Transfer, ThereAndHereBeforeTheSubject) {
    expectPolite({
        {"There you can copy the file.", "そこでは、ファイルをコピーできます。"},
        {"There is a file.", "ファイルがあります。"},
        {"The file there will open the window.", "そこのファイルは窓を開きます。"},
        // (what there is to do an act read whole is there for it: コピーするプログラム)
        {"There is a program to copy the file.", "ファイルをコピーするプログラムがあります。"},
        {"There is no program to copy the file.", "ファイルをコピーするプログラムはありません。"},
        {"The program will stop and there will be a file.",
         "プログラムは停止し、ファイルがあります。"},
    });
}

// A comma after a finished statement, before a request, "see" or a clause with a pronoun
// subject or one with an article of its own, or an example of its own, ends the statement
// (…ます。…).
TEST(Transfer, ACommaBetweenTwoStatements) {
    expectPolite({
        {"The program stops, please copy the file.",
         "プログラムは停止します。ファイルをコピーしてください。"},
        {"The program stops, it does not copy the file.",
         "プログラムは停止します。ファイルをコピーしません。"},
        {"The program stops, the user does not copy the file.", "プログラムは停止します。ユーザーは、ファイルをコピーしません。"},
        {"The program stops, for example the user does not copy the file.", "プログラムは停止します。例えば、ユーザーはファイルをコピーしません。"},
        {"The program stops, see the file for the details.", "プログラムは停止します。詳細についてはファイルを見てください。"},
        // (A verb with no subject after the comma goes on with the subject the sentence
        // opened on; after a verb that ended that subject's statement it is a request.)
        {"The programs open the file, copy the window.",
         "プログラムはファイルを開き、窓をコピーします。"},
        {"The programs, for example the editor and the installer, copy the file.",
         "プログラム、例えばeditorとインストーラー、ファイルをコピーします。"},
        {"The program stops, copy the file.", "プログラムは停止します。ファイルをコピーしてください。"},
        // (one word that can be a noun, alone between marks, is that noun)
        {"The program shows the details: copy, name and size.",
         "プログラムは詳細を表示します：コピー、名前とsize。"},
        {"The file is free, copy the window.", "ファイルは自由です。窓をコピーしてください。"},
    });
}

// Words left after a clause with no comma before them, in a sentence that opened on its
// subject, are never a request, however they parse.
TEST(Transfer, WordsLeftAfterAStatementAskForNothing) {
    Transfer t = clauseTransfer();
    TransferOptions polite;
    polite.polite = true;
    for (const char* s : {"The program ensures that very large files do not stop.",
                          "The user copies the file to stop the window copy the file."}) {
        const std::string out = t.translate(s, polite).output();
        EXPECT_EQ(out.find("ください"), std::string::npos) << s << " -> " << out;
    }
}

// ", which" and a verb of consequence speaks of the whole clause before it: the clause joins
// and the consequence follows (…し、そのため、…); a long one on the last noun of a statement
// follows it too, of that thing (…し、それは…).
TEST(Transfer, WhichOfTheWholeClause) {
    expectPolite({
        {"The user copies the file, which may cause a problem.",
         "ユーザーはファイルをコピーし、そのため、問題を引き起こすことがあります。"},
        {"The user opens the window, which is free.", "ユーザーは自由な窓を開きます。"},
        // (So is one in brackets after the noun.)
        {"The user opens the window (which is free).", "ユーザーは自由な窓を開きます。"},
        // (A long one on the last noun says more of it after the statement.)
        {"The user opens the windows, which are copied to the disk by the program.",
         "ユーザーは、窓を開き、それらはディスクにプログラムによってコピーされます。"},
        // (So does one on the noun closing the phrase of another, on the doer of a passive or
        // on what there is.)
        {"The user opens a copy of the windows, which are copied to the disk by the program.",
         "ユーザーは、窓のコピーを開き、それらはディスクにプログラムによってコピーされます。"},
        {"There are several windows, which are copied to the disk by the program.", "窓がいくつかあり、それらはディスクにプログラムによってコピーされます。"},
        // (", which makes it possible to ..." is said as "this makes": これにより、.)
        {"The user copies the file, which makes it possible to open the window.", "ユーザーはファイルをコピーし、これにより、窓を開くことができるようになります。"},
        // (One that cannot describe the noun before it says more of what was just said.)
        {"The user copies it, which is free.",
         "ユーザーはそれをコピーします。これは自由です。"},
        // (A relative clause written after a passive verb describes its subject.)
        {"A program is started which stops the window.",
         "窓を停止するプログラムが起動されます。"},
        // (What the reader can do with the thing just named follows with それを.)
        {"The program creates a file, which you can then copy.",
         "プログラムはファイルを作成し、それをそれからコピーできます。"},
    });
}

// Be + a that-clause: what the subject amounts to (…ことです, a reason …からです); "means that" is ことを意味する;
// the it of "it is expected that" only holds the clause's place; "sure whether" is what one
// is sure of.
TEST(Transfer, ThatClausesAfterBeAndMean) {
    expectPolite({
        {"The problem is that the file is copied.",
         "問題は、ファイルがコピーされることです。"},
        {"The problem was that the user stopped the program.",
         "問題は、ユーザーがプログラムを停止したことでした。"},
        // (A reason given is why: …からです.)
        {"The reason is that the file is copied.", "理由は、ファイルがコピーされるからです。"},
        {"It is expected that the program stops.", "プログラムが停止すると予想されます。"},
        {"If you are not sure whether the file exists, check the window.",
         "ファイルが存在するかどうか確かでない場合は、窓を確認してください。"},
        {"This means that the file is copied.",
         "これはファイルがコピーされていることを意味します。"},
        // (A condition or a time opening the that-clause is its own, said first within it.)
        {"This means that if the file is copied, the program stops.",
         "これは、ファイルがコピーされていた場合は、プログラムが停止することを意味します。"},
        {"We recommend that when the window is closed, the user copies the file.",
         "窓が閉められていると、ユーザーがファイルをコピーすることをお勧めします。"},
        // (", which means that ..." is what it amounts to, a sentence of its own after つまり.)
        {"The user copies the file, which means that even if the window is closed, the program stops.",
         "ユーザーはファイルをコピーします。つまり、窓が閉められても、プログラムは停止します。"},
    });
}

// "Given" and a noun phrase before the clause is a condition (…が与えられた場合、); "given
// that" and a clause a reason (…ので、).
TEST(Transfer, GivenBeforeTheClause) {
    expectPolite({
        {"Given a file, the program stops.", "ファイルが与えられた場合、プログラムは停止します。"},
        {"Given that the file exists, the program stops.",
         "ファイルが存在するので、プログラムは停止します。"},
    });
}

// "It is hoped that ..." is what is looked forward to; "Starting with" a version is from it
// on (以降), with anything else where it starts (から); a word in -s after "only" and before
// a determiner is the subject's verb; an adverb between commas after a subordinator belongs
// to its clause; a stem that keeps a single consonant before -ed ends
// in e ("hoped" is hope).
TEST(Transfer, HopesStartingPointsAndOnlyBeforeTheVerb) {
    expectPolite({
        {"It is hoped that the program stops.", "プログラムが停止することが期待されています。"},
        {"Starting with version 2, the program stops.", "バージョン2以降、プログラムは停止します。"},
        {"Starting with readline-4.2a, the program stops.",
         "readline-4.2a以降、プログラムは停止します。"},
        {"Starting from the file, the program stops.", "ファイルから、プログラムは停止します。"},
        {"The program only covers the file.", "プログラムはファイルだけを対象とします。"},
        // (An adverb between commas after the subordinator goes with its clause.)
        {"If, for some reason, the program stops, copy the file.",
         "プログラムが何らかの理由で停止した場合は、ファイルをコピーしてください。"},
    });
}

// "There" with a modal before be says what there is, with the modal of its be.
TEST(Transfer, ThereWithAModal) {
    expectPolite({
        {"There must be no file.", "ファイルはあってはなりません。"},
        {"There may be several files.", "ファイルがいくつかあるかもしれません。"},
        {"There can be several files.", "ファイルがいくつかあるかもしれません。"},
        // (An adverb between the modal and be is the clause's.)
        {"There might still be several files.", "ファイルがいくつかまだあるかもしれません。"},
        {"The program stops because there may still be several files.", "ファイルがいくつかまだあるかもしれないため、プログラムは停止します。"},
    });
}

// "even" and "instead" between a modal and its verb are the clause's adverbs.
TEST(Transfer, EvenAndInsteadAfterAModal) {
    expectPolite({
        {"You should instead copy the file.", "代わりにファイルをコピーするべきです。"},
        {"The program might even stop.", "プログラムは場合によっては停止することがあります。"},
        {"The file might even be large.", "ファイルは場合によっては大きいことがあります。"},
    });
}

// An act as the subject of a condition ("if copying the file fails"); a clause of time right
// after a condition, before its comma, is said first within it.
// A case said first keeps は where the rest has no topic of its own or its topic undergoes
// the act; before an actor as the main clause's topic it takes the comma alone.
TEST(Transfer, CaseBeforeTheTopicOfTheMainClause) {
    expectPolite({
        {"If the file is large, the program stops.", "ファイルが大きい場合、プログラムは停止します。"},
        {"If the file is large, the window is closed.",
         "ファイルが大きい場合は、窓は閉められます。"},
        {"If the file is large, a window is opened.", "ファイルが大きい場合は、窓が開かれます。"},
        {"If the file is large, open the window.", "ファイルが大きい場合は、窓を開いてください。"},
    });
}

TEST(Transfer, ActsAsSubjectsAndTimesInsideConditions) {
    expectPolite({
        {"If copying the file fails, the program stops.",
         "ファイルのコピーが失敗した場合、プログラムは停止します。"},
        {"If the program stops when copying the file, open the window.",
         "ファイルをコピーするとき、プログラムが停止した場合は、窓を開いてください。"},
    });
}

// "Notice that ..." is what to keep in mind, as "Note that ..." is; a phrase of inside or
// outside before the subject sets the scene (…の中では、).
TEST(Transfer, NoticeThatAndPhrasesOfInside) {
    expectPolite({
        {"Notice that the file is copied.", "ファイルはコピーされることに注意してください。"},
        {"Notice that the file is copied if the window is large.",
         "窓が大きい場合、ファイルはコピーされることに注意してください。"},
        // (Note and a clause without its that, after ", but" too; note and an object is no
        // notice of a clause.)
        {"Note the file is large.", "ファイルは大きいことに注意してください。"},
        {"The program is fast, but note the file is large.",
         "プログラムは速いですが、ファイルは大きいことに注意してください。"},
        // ("Note, however, that ...": the adverb said first, a closing condition inside.)
        {"Note, however, that the file is copied if the window is large.",
         "ただし、窓が大きい場合、ファイルはコピーされることに注意してください。"},
        // (", and so" or ", therefore" and a clause: what follows is what is noted, the
        // first its reason.)
        {"Note that the file is large, and so the program stops.",
         "ファイルが大きいので、プログラムは停止することに注意してください。"},
        {"Note that the file is large, therefore the window may not open.",
         "ファイルが大きいので、窓は開かないかもしれないことに注意してください。"},
        // (so is ", so that" and a clause, or an act as its subject, with a condition of its
        // own limited by only)
        {"Note that the file is large, so that the program stops.",
         "ファイルが大きいので、プログラムは停止することに注意してください。"},
        {"Note that the file is large, so copying it is only possible if the window is open.",
         "ファイルが大きいので、窓が開いている場合にのみ、それをコピーすることは可能であることに"
         "注意してください。"},
        {"Inside the directory, the file is copied.",
         "ディレクトリの中では、ファイルはコピーされます。"},
        // (an act opening the result, its own condition said first within it)
        {"Note that the file is large, so copying to the disk is slow if the program stops.",
         "ファイルが大きいので、プログラムが停止した場合、ディスクへのコピーは遅いことに注意して"
         "ください。"},
    });
}

// After a preposition a wh-word and its clause stand as the phrase's noun (どのように…か,
// …ところ, …かどうか); after a wh-word or a subordinator "that" is a subject.
TEST(Transfer, WhClausesAfterAPreposition) {
    expectPolite({
        {"Read the manual for how the program works.",
         "どのようにプログラムが働くかについてはマニュアルを読んでください。"},
        {"The program is copied from where it stopped.",
         "プログラムはそれが停止したところからコピーされます。"},
        {"Read the manual for how that can be copied.",
         "どのようにそれがコピーできるかについてはマニュアルを読んでください。"},
    });
}

// "some of them" is a part of those just named, said after them (それらの一部), and may start
// a clause after "and"; "even" after a modal is what may happen in some cases.
TEST(Transfer, PartsOfThoseNamedAndEvenAfterAModal) {
    expectPolite({
        {"Copy the files, and some of them will stop.",
         "ファイルをコピーしてください。それらの一部は停止します。"},
        {"The program may even stop.", "プログラムは場合によっては停止することがあります。"},
        // (after a modal, a second verb read first as one, before its phrase or the end)
        {"The program will stop and exit with the file.",
         "プログラムは停止し、ファイルで終了します。"},
        {"The program may stop and exit.", "プログラムは停止し、終了することがあります。"},
    });
}

// Predicates of one subject listed with commas, the last after "and"; a denied predicate
// joins the next in its written form and keeps its denial (自由ではなく、; a verb's ず, a
// state's おらず, a duty's ならず).
TEST(Transfer, PredicatesListedWithCommas) {
    expectPolite({
        {"The files are free, are not copied, and do not stop.",
         "ファイルは、自由で、コピーされておらず、停止しません。"},
        {"The file does not stop and is free.", "ファイルは停止せず、自由です。"},
        {"The file must stop and must be free.",
         "ファイルは停止しなければならず、自由でなければなりません。"},
        {"The program reads the file, copies the window, and stops.",
         "プログラムは、ファイルを読み、窓をコピーし、停止します。"},
        {"The file is not free and does not stop.", "ファイルは自由ではなく、停止しません。"},
        // (An infinitive's second verb is a base form: a finite one goes with the subject.)
        {"The program copies the file to stop the window and is free.",
         "プログラムは、窓を停止するためにファイルをコピーし、自由です。"},
    });
}

// A participle phrase closing the sentence after a comma is said in its te form, right
// before the verb that closes the clause, else before the clause; "starting with" is where
// it starts (…から始めて、).
TEST(Transfer, ParticiplePhrasesClosingTheSentence) {
    expectPolite({
        {"The files are copied, compressed by the program.",
         "ファイルはプログラムで圧縮されてコピーされます。"},
        {"The program shows the files, starting with the window.",
         "プログラムは、窓から始めて、ファイルを表示します。"},
    });
}

// Frames of notices and credits: what would be appreciated is what one would be glad to
// have (…があればありがたいです); "copyrighted by" says who holds the copyright; a credit
// says who did it (…によって書かれました, 保守されています).
TEST(Transfer, AppreciatedCopyrightedAndCredits) {
    expectPolite({
        {"A copy would be appreciated but is not required.",
         "コピーがあればありがたいですが、必要とされていません。"},
        {"The program is copyrighted by the authors.",
         "プログラムの著作権は著作者が保有しています。"},
        {"Written by the authors.", "著作者によって書かれました。"},
        {"Maintained by the authors.", "著作者によって保守されています。"},
    });
}

// A clause after a noun of manner, time or reason, without a pronoun, describes it whole
// (プログラムがファイルを読む方法, プログラムが実行された回数).
TEST(Transfer, ClausesAfterNounsOfMannerAndTime) {
    expectPolite({
        {"This changes the way the program reads the file.",
         "これはプログラムがファイルを読む方法を変更します。"},
        {"Set the number of times the program was executed.",
         "プログラムが実行された回数を設定してください。"},
    });
}

// The clause after a subordinator may have a pronoun of any or no thing as its subject, a
// compound whose last noun is also a verb before a verb in -s, or a name in capitals after
// a noun; a lone hyphen said to be the value is a name.
TEST(Transfer, SubjectsOfConditions) {
    expectPolite({
        {"If the file is -, copy the program.", "ファイルが-の場合は、プログラムをコピーしてください。"},
        {"If everything stops, copy the file.", "すべてが停止した場合は、ファイルをコピーしてください。"},
        {"If the program file exists, copy the file.",
         "プログラムファイルが存在する場合は、ファイルをコピーしてください。"},
        {"If the package API is copied, stop.", "APIパッケージがコピーされた場合は、停止してください。"},
        // (a part of things named by a determiner, and a noun with its name after it)
        {"If one of these files is copied, stop.",
         "これらのファイルの1つがコピーされた場合は、停止してください。"},
        {"If the option -v is copied, stop.", "-vオプションがコピーされた場合は、停止してください。"},
        // (a participle alone, the main clause's pronoun after it with no comma)
        {"If copied it stops.", "コピーされた場合は、停止します。"},
        // (adjectives joined by or before the noun)
        {"If a new or empty file is copied, stop.",
         "新しいまたは空のファイルがコピーされた場合は、停止してください。"},
        // (one standing for a thing of the kind named before)
        {"If one is copied, stop.", "コピーされた場合は、停止してください。"},
        {"The program stops if this one also has the file.",
         "これにファイルもある場合、プログラムは停止します。"},
        // (a noun that is an adjective too, before has)
        {"If a key has been copied, stop.", "キーがコピーされた場合は、停止してください。"},
        {"If more than one of the files is copied, stop.",
         "ファイルのうち複数がコピーされた場合は、停止してください。"},
        // (another name in brackets after the noun, before the verb; so in a clause joined by
        // and)
        {"If the new file (the copy) is copied, stop.",
         "新しいファイル（コピー）がコピーされた場合は、停止してください。"},
        {"The file is copied and the new window (copy) stops.",
         "ファイルはコピーされ、新しい窓（コピー）は停止します。"},
    });
}

// "It is possible to ..." is what can be done (…ことができます; denied, ことはできません; an
// adverb of how far or how often kept, もうできません; one of what follows, said first);
// "not to" denies the infinitive, not the verb before it.
TEST(Transfer, PossibleAndDeniedInfinitives) {
    expectPolite({
        {"It is possible to copy the file.", "ファイルをコピーすることができます。"},
        {"It is not possible to copy the file.", "ファイルをコピーすることはできません。"},
        // (how far it can be done, "hardly" a denial as in any clause)
        {"It is no longer possible to copy the file.", "ファイルをコピーすることはもうできません。"},
        {"It is hardly possible to copy the file.",
         "ファイルをコピーすることはほとんどできません。"},
        {"The program hardly stops.", "プログラムはほとんど停止しません。"},
        // (what follows from what was said, or the case it holds in, said first)
        {"It is therefore possible to copy the file.",
         "したがって、ファイルをコピーすることができます。"},
        {"In such cases it is necessary to copy the file.",
         "そのような場合では、ファイルをコピーする必要があります。"},
        // (so before a comma and in a clause of reason or condition)
        {"It is possible to copy the file, and the program stops.",
         "ファイルをコピーすることができ、プログラムは停止します。"},
        {"Since it is not possible to copy the file, the program stops.",
         "ファイルをコピーすることはできないので、プログラムは停止します。"},
        {"If it is possible to copy the file, the program stops.",
         "ファイルをコピーすることができる場合、プログラムは停止します。"},
        {"The program decided not to stop.", "プログラムは停止しないことを決めました。"},
        // (the denial between to and its verb)
        {"The program decided to not stop.", "プログラムは停止しないことを決めました。"},
    });
}

// "as" and a clause whose object is the thing spoken of is the state it is in (受け取った
// とおりに); a phrase between commas after it goes with the clause and a second subordinate
// clause after that is said first too. A verb's past in だ stays so before ので.
TEST(Transfer, AsYouReceiveItAndPastsInDa) {
    expectPolite({
        {"You may copy the file as you receive it.",
         "受け取ったとおりに、ファイルをコピーすることができます。"},
        {"You may copy the file as you receive it, in any medium, provided that you stop the "
         "program.",
         "プログラムを停止する限り、受け取ったとおりに、任意の媒体にファイルをコピーすることができます。"},
        {"The file is copied because you requested it.", "それを頼んだため、ファイルはコピーされます。"},
    });
}

// "be (not) to be" + a participle is what must (not) be done to the subject; "unsure
// whether (or not)" is what one is not sure of.
TEST(Transfer, BeToBeAndUnsureWhether) {
    expectPolite({
        {"The notices are not to be removed.", "通知は削除してはいけません。"},
        {"If you are unsure whether or not the file exists, stop.",
         "ファイルが存在するかどうか確信がない場合は、停止してください。"},
    });
}

// Two verbs said as a noun and する joined by "or" share the second's ending, and so do three
// or more listed with commas (コピー、削除、または変更する); a phrase after
// the second of two passives holds for both. What may not be done to a notice is forbidden.
TEST(Transfer, VerbsSharingTheirEnding) {
    expectPolite({
        {"This notice may not be removed or changed from any file.",
         "この通知は、いかなるファイルからも削除または変更してはなりません。"},
        {"The file was copied or removed.", "ファイルはコピーまたは削除されました。"},
        {"The notice was removed or opened.", "通知は削除され、または開かれました。"},
        {"You may copy, remove or change the file.",
         "ファイルをコピー、削除、または変更することができます。"},
        // (both after a modal only announces the two verbs)
        {"You may both copy and open the file.", "ファイルをコピーし、開くことができます。"},
        // (two verbs in -s that are nouns too, before their object: no compound subject)
        {"The program copies or opens the file.", "プログラムはファイルをコピーし、または開きます。"},
    });
}

// "need not" and "need be" + a participle: need as a modal (従う必要はない), "ought to" as
// should (べき); a participle
// after its noun, or in brackets after it, may say where the text has it (ここで説明される,
// 以下で説明される, 後で説明される); else it
// says what was done to the noun (上記で付与された権限).
TEST(Transfer, NeedAsAModalAndParticiplesOfTheText) {
    expectPolite({
        {"You need not follow the terms.", "条件に従う必要はありません。"},
        {"The files need not be removed.", "ファイルは削除される必要はありません。"},
        {"No file need be removed.", "ファイルは削除される必要はありません。"},
        {"Users ought to copy the file.", "ユーザーはファイルをコピーするべきです。"},
        {"You must follow the terms described here.",
         "ここで説明する条件に従わなければなりません。"},
        {"You must follow the terms described below.",
         "以下で説明する条件に従わなければなりません。"},
        // (later and earlier say it too, and so does a part of the text after them; so does
        // the participle and its place in brackets after the noun)
        {"You must follow the terms described later in this section.",
         "このセクションで後で説明する条件に従わなければなりません。"},
        {"Delete the file created earlier.", "以前に作成されたファイルを削除してください。"},
        {"You must follow the terms (described below).",
         "以下で説明する条件に従わなければなりません。"},
        {"The terms are described below in this section.",
         "条件はこのセクションで以下で説明されています。"},
    });
    // What a thing needs done to it, asked about or checked, is the act, never the state it
    // leaves (削除される必要があるか, not 削除されている).
    expectPolite({
        {"The program decides which files need to be removed.",
         "プログラムはどのファイルを削除する必要があるかを決めます。"},
        {"Check whether the file needs to be removed.",
         "ファイルを削除する必要があるかどうかを確認してください。"},
        {"The file needs to be removed.", "ファイルは削除する必要があります。"},
    });
}

// "is permitted/allowed to" says what is permitted (することが許可されています); anyone or
// everyone who can, may or is permitted to do it is whoever it is (誰でも).
TEST(Transfer, PermittedActsAndAnyone) {
    expectPolite({
        {"Users are permitted to copy the file.",
         "ユーザーはファイルをコピーすることが許可されています。"},
        {"Everyone is permitted to copy the file.",
         "誰でもファイルをコピーすることが許可されています。"},
        {"Anyone may copy the file.", "誰でもファイルをコピーすることができます。"},
        {"If anyone can copy the file, stop.", "誰かがファイルをコピーできる場合は、停止してください。"},
    });
}

// "It is your X to ...": the act is what the noun is (…することはあなたの責任です); "It is the
// responsibility of Y to ...": Y has the duty of the act (ユーザーは…する責任があります); "no one"
// and "nobody" deny the verb (誰も…ない).
TEST(Transfer, ItIsTheNounToAndNoOne) {
    expectPolite({
        {"It is the responsibility of the user to copy the file.",
         "ユーザーはファイルをコピーする責任があります。"},
        {"It is your responsibility to copy the file.",
         "ファイルをコピーすることはあなたの責任です。"},
        {"No one can copy the file.", "誰もファイルをコピーできません。"},
    });
}

// Participles listed with commas after a passive's be share it; in a licence "allows X to be
// done" is what it permits done to X (ファイルがコピーされることを許可します), elsewhere what the
// reader can do to X (ファイルをコピーできます).
TEST(Transfer, ListedParticiplesAndAllowedActs) {
    expectPolite({
        {"The files are copied, removed and opened in the directory.",
         "ファイルは、コピーされ、削除され、ディレクトリで開かれます。"},
        {"The option allows the file to be copied.", "オプションでファイルをコピーできます。"},
        {"The license allows the file to be copied.",
         "ライセンスはファイルがコピーされることを許可します。"},
        {"This allows the file to be copied.", "これにより、ファイルをコピーできます。"},
        // (A second infinitive of the same "to" after ", and to".)
        {"You may decide to copy the file, and to remove the notice.",
         "ファイルをコピーし、通知を削除することを決めることができます。"},
        // (A condition before the second infinitive is the first one's own.)
        {"You may decide to copy the file if the program stops and to remove the notice.",
         "プログラムが停止した場合は、ファイルをコピーし、通知を削除することを決めることができます。"},
        // (Right after the verb of a modal, "and" and a base form: that subject's second verb.)
        {"The window will be opened and stop with an error.", "窓は開かれ、エラーで停止します。"},
        // (Two -ing words after when or before share what follows.)
        {"Stop the program when copying or removing the files.",
         "ファイルをコピーまたは削除するときに、プログラムを停止してください。"},
        // (after while, the last of two acts is the one going on)
        // ("if still" and an -ing word: the act still going on)
        {"Stop the program if still copying the file.",
         "ファイルをまだコピーしている場合は、プログラムを停止してください。"},
        {"The program stops while copying the file and opening the window.",
         "ファイルをコピーし、窓を開いている間、プログラムは停止します。"},
    });
}

// After a clause, ", and" may bring a clause that opens with its own condition or with then;
// ", so" and ", but" one that opens with an adverb in -ly or a phrase before its subject;
// "and thus" gives the reason.
TEST(Transfer, ClausesJoinedBeforeAConditionOrThen) {
    expectPolite({
        // (a subject with a phrase of to and a pronoun before its modal)
        {"The program copies the file, and any windows to it will be closed.",
         "プログラムはファイルをコピーし、それへの窓は閉められます。"},
        {"The file is copied when the program stops, and if the file exists, the window is "
         "opened.",
         "ファイルは、プログラムが停止したときにコピーされ、ファイルが存在する場合は、窓は開かれます。"},
        {"The program reads the file, and then it stops.",
         "プログラムはファイルを読み、その後停止します。"},
        // (so with no comma before the and)
        {"The program copies the file and if the window is large, the disk is opened.",
         "プログラムはファイルをコピーし、窓が大きい場合は、ディスクは開かれます。"},
        // (no comma before the and: the condition's own comma closes it)
        {"The program reads the file and if the file exists, the window is opened.",
         "プログラムはファイルを読み、ファイルが存在する場合は、窓は開かれます。"},
        // (the things just named in the next subject's phrase)
        // (a condition left after the words it is the condition of, closing the sentence)
        {"Check the file before copying the window if the program stops.",
         "プログラムが停止した場合は、窓をコピーする前に、ファイルを確認してください。"},
        {"The program reads the files, and copies of them are opened.",
         "プログラムはファイルを読み、それらのコピーは開かれます。"},
        // (an adverb that links the clause to what came before goes before a condition
        // written after it)
        {"Otherwise the user copies the file if the program stops.", "そうでない場合は、プログラムが停止した場合、ユーザーはファイルをコピーします。"},
        {"The program reads the file, so with large files it stops.", "プログラムはファイルを読むので、大きなファイルで停止します。"},
        {"The program reads the file, so slowly the user opens the window.", "プログラムはファイルを読むので、ユーザーは窓を遅く開きます。"},
        // ("and thus", "and therefore": the first clause is why the next holds, ので)
        {"The program reads the file, and thus the user opens the window.",
         "プログラムはファイルを読むので、ユーザーは窓を開きます。"},
    });
}

// A subordinate clause closing the sentence after ", which ..." belongs to that clause, said
// first within it and without a comma before the noun it describes.
TEST(Transfer, ConditionsInsideAClauseAfterWhich) {
    expectPolite({
        {"The program opens the file, which is copied if it does not exist.",
         "プログラムは、存在しない場合はコピーされるファイルを開きます。"},
    });
}

// "with no X" is without it (なしで, のない); before the clause and its comma, when there is
// none (…がない場合は、), an instruction's too; with more than one, when there are several
// (複数の…がある場合は、).
TEST(Transfer, WithNo) {
    expectPolite({
        {"With no file, the program stops.", "ファイルがない場合、プログラムは停止します。"},
        {"With no file, open the window.", "ファイルがない場合は、窓を開きます。"},
        {"With more than one file, open the window.",
         "複数のファイルがある場合は、窓を開きます。"},
        {"Copy the program with no file.", "ファイルなしでプログラムをコピーしてください。"},
    });
}

// "want X to ..." is what one wants X made to do, its verb causative (Xに…させたい); a
// causing clause keeps its adverbs.
TEST(Transfer, WantingAnotherToAct) {
    expectPolite({
        {"If you want the program to copy the file, open the window.",
         "プログラムにファイルをコピーさせたい場合は、窓を開いてください。"},
        {"If you do not want the program to stop, copy the file.",
         "プログラムに停止させたくない場合は、ファイルをコピーしてください。"},
        {"The program also causes the file to stop.", "プログラムはまたファイルが停止するようにします。"},
    });
}

// An adverb of several words or a short phrase between a modal and its verb.
TEST(Transfer, BetweenAModalAndItsVerb) {
    expectPolite({
        {"The program must at all times keep the file.",
         "プログラムはファイルを常に保持しなければなりません。"},
        {"The program will in most cases stop.", "プログラムはほとんどの場合で停止します。"},
    });
}

// A phrase of what the subject includes, between commas before its verb, is said first.
TEST(Transfer, IncludingBetweenTheSubjectAndItsVerb) {
    expectPolite({
        {"The files, including the program, are copied.",
         "プログラムを含めて、ファイルはコピーされます。"},
    });
}

// "provided that" may take a verb in its base form whatever its subject ("the notice
// appear"), and "and that" repeats it for a second condition, one 限り closing both.
TEST(Transfer, ProvidedThatWithTheBaseForm) {
    expectPolite({
        {"You may copy the file, provided that the notice stop.",
         "通知が停止する限り、ファイルをコピーすることができます。"},
        {"You may copy the file, provided that the program stop and that the window stop.",
         "プログラムが停止し、かつ窓が停止する限り、ファイルをコピーすることができます。"},
    });
}

// After "and then" a verb in its base form is a second verb of a subject whose first verb is
// a base form too, under a condition, after a modal or in an instruction after its comma
// ("afterwards" and "finally" too); a step opened by "Then" may list two verbs. A "then"
// after a condition and its comma is the condition's own; an act may be the subject of a
// second clause under it. ", then" and a verb of the same subject is a next step, as "and then".
TEST(Transfer, AndThenBeforeASecondVerb) {
    expectPolite({
        {"If you edit the file and then open the window, the program will stop.",
         "ファイルを編集してから窓を開く場合、プログラムは停止します。"},
        {"If the file is large, then the program stops.",
         "ファイルが大きい場合、プログラムは停止します。"},
        {"If the file is large, then programs such as the copy may stop.",
         "ファイルが大きい場合、コピーなどのプログラムは停止することがあります。"},
        // (without its comma: before a subject and its modal, or an instruction)
        {"If the user edits the file then that will stop the program.",
         "ユーザーがファイルを編集する場合、それはプログラムを停止します。"},
        {"If the file is large then copy the window.", "ファイルが大きい場合は、窓をコピーしてください。"},
        {"If the file is large, then programs such as the window may stop.",
         "ファイルが大きい場合、窓などのプログラムは停止することがあります。"},
        {"If the file is large and copying the file fails, the program stops.",
         "ファイルが大きく、ファイルのコピーが失敗する場合、プログラムは停止します。"},
        {"You should edit the file and then close the window.",
         "ファイルを編集してから窓を閉めるべきです。"},
        // (a statement says the later step; steps counted from "first" take 次に)
        {"The user first edits the file and then closes the window.",
         "ユーザーは、まずファイルを編集し、次に窓を閉めます。"},
        {"The user edits the file and then closes the window later.",
         "ユーザーは、ファイルを編集し、後で窓を閉めます。"},
        {"Edit the file, and then close the window.", "ファイルを編集して、窓を閉めてください。"},
        {"The user edits the file, then closes the window.",
         "ユーザーはファイルを編集し、それから窓を閉めます。"},
        {"Then edit and copy the file, and afterwards close the window.",
         "次にファイルを編集して、コピーして、窓をその後閉めてください。"},
    });
}

// An -ing word opening the sentence, no adjective, before a plain noun phrase and a verb of
// one thing is the act that is the subject; a first predicate under "would" joins the second
// plainly, the guess said once at the end.
TEST(Transfer, ActsAsSubjectsAndWouldJoined) {
    expectPolite({
        {"Editing large files takes time.", "大きなファイルを編集するには、時間がかかります。"},
        {"Editing such a file would take time, and would be useful.",
         "そのようなファイルを編集するには、時間がかかり、有用でしょう。"},
    });
}

// "seem" or "appear" and an adjective closing the clause say how the subject looks, as
// "seems to be" does.
TEST(Transfer, SeemsAndAnAdjective) {
    expectPolite({
        {"The file seems very large.", "ファイルはとても大きいようです。"},
        {"The program seemed useful, but the user stopped it.",
         "プログラムは有用なようでしたが、ユーザーはそれを停止しました。"},
        {"Files that seem large are copied.", "大きいようなファイルはコピーされます。"},
    });
}

// "need" before "not" and a verb, or before be and a participle, is a modal of what is
// (not) needed; the guess of "may" joins a second predicate as かもしれず.
TEST(Transfer, NeedAsAModal) {
    expectPolite({
        {"You need not copy the file.", "ファイルをコピーする必要はありません。"},
        {"No file need be copied.", "ファイルはコピーされる必要はありません。"},
        {"The file may be a manual and need not be copied.",
         "ファイルは、マニュアルかもしれず、コピーされる必要はありません。"},
        // (A quality a thing may have happens now and then: 大きいことがあり.)
        {"The file may be large and need not be copied.",
         "ファイルは大きいことがあり、コピーされる必要はありません。"},
    });
}

// A preposition and "which" or "whom" after a noun open a clause with its own subject that
// describes the noun, said before it; what should be done describes a noun with べき.
TEST(Transfer, RelativeClausesAfterAPreposition) {
    expectPolite({
        {"The user opens the window to which the program copies the file.",
         "ユーザーは、プログラムがファイルをコピーする窓を開きます。"},
        {"The directory in which the files are copied is large.",
         "ファイルがコピーされるディレクトリは大きいです。"},
        {"Files that should be copied are large.", "コピーされるべきファイルは大きいです。"},
    });
}

// The passive infinitive after a noun says what is to be done to it, said before it, unless
// the verb takes its object and an infinitive; a participle after a passive's "and then"
// shares the passive. "to be done" is what is to be carried out (行われる), and "this" or
// "that" before a verb in -s and its infinitive is the subject.
TEST(Transfer, WhatIsToBeDoneAndThenDone) {
    expectPolite({
        {"The files to be copied are large.", "コピーされるファイルは大きいです。"},
        {"The program causes the files to be copied.",
         "プログラムにより、ファイルがコピーされます。"},
        {"The files are copied and then removed.", "ファイルはコピーされ、その後削除されます。"},
        // (after a state, a second participle spelled as no past is one too: 書かれます)
        {"The files are empty and written to the window.", "ファイルは空で、窓に書かれます。"},
        {"The task needs to be done, because this needs to be copied.",
         "これをコピーする必要があるため、作業は行う必要があります。"},
    });
}

// "can be" and a graded quality of a thing is what it is at times (大きいことがあります); a
// value it is allowed to be keeps できる. "could be" and a complement is a guess (かもしれない).
TEST(Transfer, CanBeAQualityAtTimes) {
    expectPolite({
        {"The file can be very large.", "ファイルはとても大きいことがあります。"},
        {"It can be useful to copy the file.",
         "ファイルをコピーすることは有用であることがあります。"},
        {"The file can be a program.", "ファイルはプログラムにすることができます。"},
        {"The file may be available.", "ファイルは利用可能なことがあります。"},
        {"It may be possible to copy the file.", "ファイルをコピーすることができるかもしれません。"},
        {"The file could be large.", "ファイルは大きいかもしれません。"},
        {"The file could not be copied.", "ファイルはコピーできませんでした。"},
    });
}

// "continue" with a gerund or an infinitive, "keep" with a gerund: the act's stem and 続ける.
TEST(Transfer, ContinuingAnAct) {
    expectPolite({
        {"The program continues reading the file.", "プログラムはファイルを読み続けます。"},
        {"The user continued to edit the file.", "ユーザーはファイルを編集し続けました。"},
        {"Keep editing the file.", "ファイルを編集し続けてください。"},
    });
}

// "ask" and a person before whether, how or where: the person asked, then the question;
// the reader told goes unsaid.
TEST(Transfer, AskingSomeoneWhether) {
    expectPolite({
        {"The program asks the user whether the file exists.",
         "プログラムはユーザーにファイルが存在するかどうかを尋ねます。"},
        {"The program tells you where the file was copied.",
         "プログラムはファイルがどこでコピーされたかを教えます。"},
        {"The program asks the user how the file is copied.",
         "プログラムはユーザーにファイルがどのようにコピーされるかを尋ねます。"},
    });
}

// Be and an adjective open an instruction to make oneself so; "be sure to" is to do it
// without fail, and "be warned that" is said as "be aware that". ", so" may lead to an
// instruction.
TEST(Transfer, InstructionsOpenedByBe) {
    expectPolite({
        {"Be quiet.", "静かにしてください。"},
        {"Be sure to copy the file.", "必ずファイルをコピーしてください。"},
        {"Be warned that the file is copied.", "ファイルはコピーされることに注意してください。"},
        {"The file is large, so copy it to the disk.",
         "ファイルは大きいので、ディスクにそれをコピーしてください。"},
    });
}

// A degree before a comparative ("a lot faster", "a little slower") grades it; after a
// comma and "but" the second complement shares the subject, each with what it is compared
// with; after "and" an adverb may come before the second.
TEST(Transfer, DegreesOfComparatives) {
    expectPolite({
        {"The program is a little slower than the window, but a lot faster than the file.",
         "プログラムは、窓より少し遅いですが、ファイルよりずっと速いです。"},
        {"Wait a little.", "少し待ってください。"},
        // (so after "and" an adverb before the second: very, or therefore, the first a reason)
        {"The file is large and very slow.", "ファイルは大きく、とても遅いです。"},
        {"The file is large and therefore slow.", "ファイルは大きいので、遅いです。"},
    });
}

// ", in which case" and a clause: the first clause, then what happens in that case; ",
// resulting in" and a noun phrase closing the sentence: what comes of it, where and in what
// case it comes said before it, and in the past after a past clause.
TEST(Transfer, InWhichCase) {
    expectPolite({
        {"The file may be large, in which case the program stops.",
         "ファイルは大きいことがあり、その場合、プログラムは停止します。"},
        {"The files may be large, in which case they are copied.",
         "ファイルは大きいことがあり、その場合は、コピーされます。"},
        {"The program stops, resulting in a large file.",
         "プログラムは停止し、その結果、大きなファイルになります。"},
        {"The program stops, resulting in a large file on the disk, especially for small files.",
         "プログラムは停止し、その結果、特に小さなファイルでは、ディスク上の大きなファイルになります。"},
        {"The program copied the window, resulting in a large file.",
         "プログラムは窓をコピーし、その結果、大きなファイルになりました。"},
    });
}

// A subordinate clause whose subject has a clause of its own without a pronoun, or is a count
// standing for the things ("if one was copied", "although usually only one is used"), or have
// a phrase of "to" and a determiner.
TEST(Transfer, ASubjectWithAClauseWithoutAPronounUnderASubordinator) {
    expectPolite({
        {"The program stops when the file you edit is large.",
         "編集するファイルが大きいとき、プログラムは停止します。"},
        {"The program stops if one was copied.", "コピーされた場合、プログラムは停止します。"},
        {"If changes to the file are copied, the program stops.",
         "ファイルへの変更がコピーされた場合、プログラムは停止します。"},
    });
}

// "yet" closing the clause is no verb's adverb: a noun that is also a verb before it stays
// the phrase's head, and with a denial it says まだ.
TEST(Transfer, YetClosingTheClause) {
    expectPolite({
        {"There is no file copy yet.", "ファイルコピーはまだありません。"},
    });
}

// What there is inside a that-clause, with a modal or after an adverb; "enough that" gives
// the result of the degree; "It is ADJ that ...": the it stands for the clause; "there is
// little ..." is hardly any; the infinitive after what there is says what is to be done to it.
// "Here are ..." shows what follows (以下に…を示します).
TEST(Transfer, WhatThereIsInsideAClause) {
    expectPolite({
        {"The program is fast enough that there should be little reason to stop.",
         "プログラムは十分に速いので、停止する理由はほとんどないはずです。"},
        {"It is possible that some day there will be a file.",
         "いつかファイルがある可能性があります。"},
        {"It is important that the file is closed.", "ファイルが閉められることは重要です。"},
        // (the question of whether is what the quality is said of, …かどうかは)
        {"It is important whether the file is closed.", "ファイルが閉められるかどうかは重要です。"},
        {"There are two files to check.", "確認するべき2つのファイルがあります。"},
        {"There should be a file in the directory.", "ディレクトリにファイルがあるはずです。"},
        {"The file is large, so here are two files to check.",
         "ファイルは大きいので、以下に確認するべき2つのファイルを示します。"},
        {"It is also important to open the file.", "ファイルを開くことも重要です。"},
        // (how hard a thing is to do is said of doing it: のは)
        {"It is difficult to open the file.", "ファイルを開くのは難しいです。"},
        // (a phrase before it is said first)
        {"In the window, it is difficult to open the file.",
         "窓では、ファイルを開くのは難しいです。"},
        // (what it is better to do than another act: the other act first, よりも)
        {"It is better to ask than to copy the file.",
         "ファイルをコピーするよりも、尋ねるほうが良いです。"},
        {"It is also possible that the file is closed.", "ファイルが閉められる可能性もあります。"},
        {"The program discovers that the file is closed.",
         "プログラムはファイルが閉められていることを発見します。"},
    });
}

// A second predicate of the same subject: a base form with its adverb in -ly after an
// infinitive's object, one after the comma of a that-clause (the verb's own), a clause after
// ", but" whose plural subject takes a base form; "though" closing a clause sets it against
// what came before, and a concession after the clause's comma is said after it with が;
// "hard" after a verb says how. A first predicate keeps its infinitive before the second, and
// the verb that took the infinitive, said again after "and", is the subject's second; one
// under a participle of its own says the participle as its condition.
TEST(Transfer, SecondPredicatesOfOneSubject) {
    expectPolite({
        {"The program tries hard to open the file and exit cleanly.",
         "プログラムは、懸命にファイルを開き、正常に終了しようとします。"},
        // (only what is tried ends in its volitional, not a clause inside it)
        {"The program tries to check whether the window exists.", "プログラムは窓が存在するかどうかを確認しようとします。"},
        {"This ensures that the file is large, but does not ensure that the window is closed.",
         "これにより、ファイルが大きいことは保証されますが、窓が閉められることは保証されません。"},
        {"The program works, but the details seem large.",
         "プログラムは働きますが、詳細は大きいようです。"},
        {"The program would take time though, and would stop.",
         "しかし、プログラムは時間がかかり、停止するでしょう。"},
        {"The program stops, although the file is large.",
         "プログラムは停止しますが、ファイルは大きいです。"},
        {"The program tries to open the file, but wants to stop.",
         "プログラムは、ファイルを開こうとしますが、停止したいです。"},
        {"The program wants to open the file and wants to stop.",
         "プログラムは、ファイルを開きたく、停止したいです。"},
        {"The program opens the file, and followed by a window stops.",
         "プログラムは、ファイルを開き、後に窓が続くと、停止します。"},
    });
}

// "find it ADJ to ...": what the act is found to be; "not too ADJ": not much so; a second
// subordinate clause after the first's comma, closing the sentence, is said first too.
// "preceded by" says what comes before, after a subordinator too (前にドットが付く場合でも).
// What is known or thought of a thing: its act first (大きいことが知られています, 大きいと
// 考えられています).
TEST(Transfer, FoundToBeAndSecondTrailingClauses) {
    expectPolite({
        {"The user finds it easy to open the file.",
         "ユーザーはファイルを開くことが簡単だと感じます。"},
        {"The file is not too large.", "ファイルはそれほど大きくありません。"},
        {"The program stops if the file is large, because the window is closed.",
         "窓が閉められるため、ファイルが大きい場合、プログラムは停止します。"},
        {"The program stops, even when preceded by a dot.",
         "前にドットが付いても、プログラムは停止します。"},
        {"The file is preceded by a dot.", "ファイルの前にはドットが付きます。"},
        {"The file is known to be large.", "ファイルは大きいことが知られています。"},
        {"The file is believed to be large.", "ファイルは大きいと考えられています。"},
        // (What has been noticed or reported to be so is held of it now.)
        {"The program has been noticed to stop.", "プログラムは停止することが確認されています。"},
    });
}

// After a modal or an infinitive, a base form before a determiner is a second verb with its
// own object, whatever noun it can also be; after "and", an act with its object and a verb
// of its own is the next clause's subject. After "is" or "has" a second verb takes -s; "first"
// between be and its participle is an adverb; an adverb in -ly may stand between a modal and a
// verb no dictionary knows.
TEST(Transfer, SecondVerbsAfterAModalOrAnInfinitive) {
    expectPolite({
        {"The program will configure and install the package.",
         "プログラムはパッケージを設定し、インストールします。"},
        {"You need to edit the file and copy the window.",
         "ファイルを編集し、窓をコピーする必要があります。"},
        {"The program will open the window and editing the file will fail.",
         "プログラムは窓を開き、ファイルの編集は失敗します。"},
        {"The file was removed and users editing the file will fail.",
         "ファイルは削除され、ファイルを編集するユーザーは失敗します。"},
        {"The window is opened quickly and copies the file.",
         "窓は迅速に開かれ、ファイルをコピーします。"},
        {"You can open, edit and otherwise copy the file.",
         "ファイルを開き、編集し、その他の方法でコピーできます。"},
        // (A clause of that lists its verbs with commas too, the last after and an adverb.)
        {"It is a program that opens the window, copies the file, and quickly closes it.",
         "それは、窓を開き、ファイルをコピーし、迅速に閉めるプログラムです。"},
        // (so after "instead", which goes before the object too)
        {"You should close the file and instead open the window.", "ファイルを閉め、代わりに窓を開くべきです。"},
        {"The program may fail or delete the file.",
         "プログラムは失敗するか、ファイルを削除することがあります。"},
        // (a verb with its object after "unable to" and one that takes none is not denied)
        {"The program is unable to boot or delete the file.", "プログラムは起動できず、またはファイルを削除します。"},
        {"The user can quickly frobnicate the file.",
         "ユーザーはファイルを迅速にfrobnicateできます。"},
        {"The file was first copied in the window.", "ファイルは窓に最初にコピーされました。"},
    });
}

// A participle after "and" (then, thus) shares the be of a passive or of a complement (after
// thus, the first is the reason, ので); a sign
// alone in quotes is a name; the means after the second of two passives holds for both; an
// adjective after "created" is the state the thing is created in.
TEST(Transfer, ParticiplesSharingBe) {
    expectPolite({
        {"The lines are comments and thus ignored.", "行はコメントなので、無視されます。"},
        {"The lines are fast and thus ignored.", "行は速いので、無視されます。"},
        // Two qualities after be: one written with its な joins without it, either of two is
        // または.
        {"The file is empty or invalid.", "ファイルは空または無効です。"},
        {"The file is created empty.", "ファイルは空の状態で作成されます。"},
        // (Participles of a passive listed, each a noun and する, share the last's ending.)
        {"The window stops each time the files are copied, removed, or edited.",
         "ファイルがコピー、削除、または編集されるたびに、窓は停止します。"},
        {"The names that start with \"#\" are large.", "「#」で始まる名前は大きいです。"},
        {"The file may not be copied or edited using the program.",
         "ファイルは、プログラムを使用してコピーまたは編集できません。"},
    });
}

// A subject's relative clause is its verb alone when the word after it, taken as its object,
// leaves the sentence without a verb.
TEST(Transfer, RelativeClausesOfAVerbAlone) {
    expectPolite({
        {"The window that opens copies the file.", "開く窓はファイルをコピーします。"},
        {"The user that edits files opens the window.",
         "ファイルを編集するユーザーは窓を開きます。"},
    });
}

// After ", but" a clause whose plural subject has a phrase before its verb is a clause of its
// own (the verb's number is the subject's noun's, not the phrase's), and so is "that" before
// be, what was just said; an adverb may stand before a second verb of the same subject.
TEST(Transfer, ClausesAfterBut) {
    expectPolite({
        {"The program works, but the details of the file seem large.",
         "プログラムは働きますが、ファイルの詳細は大きいようです。"},
        {"The file was copied, but that was not explained.",
         "ファイルはコピーされましたが、それは説明されませんでした。"},
        {"The file is large, but quickly opens the window.",
         "ファイルは大きいですが、窓を迅速に開きます。"},
    });
}

// A phrase of place or case before the subject sets the scene without its comma too; a
// compound after its determiner that would leave the clause no subject ends at its first
// noun.
TEST(Transfer, PhrasesBeforeTheSubjectWithoutAComma) {
    expectPolite({
        {"In this window the program stops.", "この窓では、プログラムは停止します。"},
        {"In this window file names always fail.", "この窓では、ファイル名はいつも失敗します。"},
    });
}

// "so" + an adjective or an adverb and a participle + "that" + a clause, or a verb + "enough
// that": the degree whose result the clause says (とても大きいので、…); "the X itself" before
// its verb is a subject after "but".
TEST(Transfer, SoThatAResult) {
    expectPolite({
        {"The file is so large that the program stops.",
         "ファイルはとても大きいので、プログラムは停止します。"},
        {"The files were so quickly copied that the program stopped.",
         "ファイルはとても迅速にコピーされたので、プログラムは停止しました。"},
        {"The window opens if the user edits enough that the program stops.",
         "ユーザーが十分に編集するので、プログラムが停止する場合、窓は開きます。"},
        {"The program works, but the file itself is large.",
         "プログラムは働きますが、ファイル自体は大きいです。"},
    });
}

// Adverbs between have and its participle leave the perfect a perfect.
TEST(Transfer, AdverbsInsideThePerfect) {
    expectPolite({
        {"The file has also been copied.", "ファイルもコピーされました。"},
        {"The file has already been removed.", "ファイルはすでに削除されました。"},
        {"The user has quickly edited the file.", "ユーザーはファイルを迅速に編集しました。"},
    });
}

// An -ing phrase closing the sentence after a comma says what the subject does besides, after
// the clause; "using" there is the means ("following", "ignoring" the way) and ", to" and a verb
// its purpose, both said first; ", rather than" and a phrase or a participle is what the
// clause holds instead of, said after the topic. An adverb in -ly after be leaves
// its complement a complement, and one graded by very stands before an adjective in a noun
// phrase.
TEST(Transfer, ClosingActsAndAdverbsAfterBe) {
    expectPolite({
        // (after be and a noun, what that thing does, said before it)
        {"This is a new release, fixing the problem.", "これは問題を修正する新しいリリースです。"},
        // (so after two verbs of the subject)
        {"The user copies the file and opens the window, closing the disk.", "ユーザーは、ファイルをコピーし、窓を開き、ディスクを閉めます。"},
        // (after an instruction with its object, a second step of it)
        {"Copy the file, opening the window.", "ファイルをコピーして、窓を開いてください。"},
        // (", thus" or ", thereby" before it: what the act brings about, それにより、)
        {"The user copies the file, thus opening the window.",
         "ユーザーはファイルをコピーし、それにより、窓を開きます。"},
        // (a second -ing verb after its object and "and", with a phrase of its own)
        // (between commas, before ", and" and the subject's next verb: the steps in turn)
        {"The user copies the file, opening the window, and stops the program.",
         "ユーザーは、ファイルをコピーし、窓を開き、プログラムを停止します。"},
        {"The user copies the file, opening the window and stopping at the disk.",
         "ユーザーはファイルをコピーし、窓を開き、ディスクで停止します。"},
        {"This is a new release, fixing the problem if the file is large.",
         "これは新しいリリースで、ファイルが大きい場合は、問題を修正します。"},
        {"The file was copied, using the program.",
         "ファイルは、プログラムを使用して、コピーされました。"},
        // (so are "following" and "ignoring", the way it is done)
        {"The file was copied, ignoring the window.",
         "ファイルは、窓を無視して、コピーされました。"},
        {"This is mainly a problem.", "これは主に問題です。"},
        {"The file is slightly larger than the window.", "ファイルは窓より少し大きいです。"},
        {"The program works on very quickly copied files.",
         "プログラムはとても迅速にコピーされたファイルで働きます。"},
        {"The file is copied from the disk, rather than from the window.",
         "ファイルは、窓からではなく、ディスクからコピーされます。"},
        {"The file is copied by the program, rather than by the user.",
         "ファイルは、ユーザーではなく、プログラムによってコピーされます。"},
        {"The file is copied from the disk, rather than directly from the window.",
         "ファイルは、直接に窓からではなく、ディスクからコピーされます。"},
        // (so is a participle after rather than, with or without its comma: されるのではなく)
        {"The file is copied rather than moved.", "ファイルは、移動されるのではなく、コピーされます。"},
        {"The file is copied to the disk, rather than stored in the window.",
         "ファイルは、窓に保存されるのではなく、ディスクにコピーされます。"},
        {"The user copies the file, to edit the window.",
         "窓を編集するために、ユーザーはファイルをコピーします。"},
        {"The user copies the file, in order to edit the window.",
         "窓を編集するために、ユーザーはファイルをコピーします。"},
        {"The user copies the file, either to edit or to open the window.", "窓を編集し、または開くために、ユーザーはファイルをコピーします。"},
        // (so is a passive one, no order: コピーされるために)
        {"The user must have a name in order to be copied by the program.",
         "ユーザーには、プログラムによってコピーされるために名前がなければなりません。"},
    });
}

// "Thanks to X for ..." thanks the person for what they did or for a thing; before a clause
// it says what made it so.
TEST(Transfer, ThanksToAPerson) {
    expectPolite({
        {"Thanks to the user for editing the file.",
         "ファイルを編集してくれたユーザーに感謝します。"},
        {"Thanks to the user for the patch.", "パッチについてユーザーに感謝します。"},
        {"Thanks to the window, the program stops.", "窓のおかげで、プログラムは停止します。"},
    });
}

// "requires X to be ...", "expects X to be ...": what it needs or expects to be so of a thing
// (ファイルが大きいことを必要とします); "considers X to be ...", "declares X to be ...": what
// it holds X to be (ファイルが大きいと見なします).
TEST(Transfer, RequiringAThingToBeSo) {
    expectPolite({
        {"The program requires the file to be large.",
         "プログラムはファイルが大きいことを必要とします。"},
        {"The program expects the file to be copied.",
         "プログラムはファイルがコピーされることを予想します。"},
        {"The program considers the file to be large.",
         "プログラムはファイルが大きいと考えます。"},
        {"The user considers the file to be a window.", "ユーザーはファイルが窓であると考えます。"},
    });
}

// After if, unless or when, an adjective alone or an act with its phrase is a condition on what
// the clause speaks of (空の場合は, 窓を編集する場合は), opening the sentence too.
TEST(Transfer, ReducedConditions) {
    expectPolite({
        {"The file is removed if empty.", "空の場合は、ファイルは削除されます。"},
        {"If empty, the file is removed.", "空の場合は、ファイルは削除されます。"},
        {"When empty, the file is removed.", "空の場合は、ファイルは削除されます。"},
        {"If already copied, the file is removed.",
         "すでにコピーされた場合は、ファイルは削除されます。"},
        {"The file is copied if editing the window.",
         "窓を編集する場合は、ファイルはコピーされます。"},
        {"If editing the file fails, the program stops.",
         "ファイルの編集が失敗した場合、プログラムは停止します。"},
    });
}

// A participle alone in brackets or quotes marks the state a thing is in (コピー済み,
// what was done to it), never an act of the past (コピーしました).
TEST(Transfer, MarkedStates) {
    expectPolite({
        {"The file (copied) is removed.", "ファイル（コピー済み）は削除されます。"},
        {"The \"(copied)\" file is removed.", "「（コピー済み）」ファイルは削除されます。"},
        {"The window (removed) is copied.", "窓（削除済み）はコピーされます。"},
    });
}

// After what must or should be done, ", or" and a clause say what happens otherwise
// (…してください。そうしないと、…); elsewhere the first of two clauses joined by ", or"
// is plain before か.
TEST(Transfer, OrAsOtherwise) {
    expectPolite({
        {"Copy the file, or the program stops.",
         "ファイルをコピーしてください。そうしないと、プログラムは停止します。"},
        {"The file should be large, or the program stops.",
         "ファイルは大きくあるべきです。そうでないと、プログラムは停止します。"},
        {"The file is copied, or the program stops.",
         "ファイルはコピーされるか、またはプログラムは停止します。"},
        // (", otherwise" says the same after what must be done, and elsewhere what holds when
        // the clause does not.)
        {"Copy the file, otherwise the program stops.",
         "ファイルをコピーしてください。そうしないと、プログラムは停止します。"},
        {"The file is copied, otherwise the program stops.",
         "ファイルはコピーされ、そうでない場合、プログラムは停止します。"},
    });
}

// A second predicate of the same subject after ", and": a duty joins as ならず, and a do of
// one thing is the subject's too, not a clause of its own.
TEST(Transfer, SecondPredicatesAfterACommaAndAnd) {
    expectPolite({
        {"The file must be copied, and must be large.",
         "ファイルはコピーされなければならず、大きくなければなりません。"},
        {"The program copies the file, and does not edit it.",
         "プログラムは、ファイルをコピーし、編集しません。"},
    });
}

// "get", "grow" or "become" and a quality is the state a thing comes to (大きくなります); "can"
// of it is what may happen (大きくなることがあります), and so is "can" of what befalls a thing
// (失敗することがあります, 破損されることがあります); a person's can and what is done to a thing
// keep the ability (失敗できます, コピーできます).
TEST(Transfer, StatesAThingComesTo) {
    expectPolite({
        {"The file gets large.", "ファイルは大きくなります。"},
        {"The file can get very large.", "ファイルはとても大きくなることがあります。"},
        {"The window grows small.", "窓は小さくなります。"},
        {"The program can fail.", "プログラムは失敗することがあります。"},
        {"The data can be damaged.", "データは破損されることがあります。"},
        {"You can fail.", "失敗できます。"},
        {"The file can be copied.", "ファイルはコピーできます。"},
    });
}

// make or keep X "so" + an adjective "that" + a clause: how far the state goes is what the
// clause says (…停止するほど小さくする).
TEST(Transfer, AStateMadeSoThatAClauseHolds) {
    expectPolite({
        {"Make the file so small that the program stops.",
         "ファイルをプログラムが停止するほど小さくしてください。"},
        {"The user makes the window so large that the file is copied.",
         "ユーザーは、窓をファイルがコピーされるほど大きくします。"},
    });
}

// "worth" and an -ing form: the act that pays (読む価値があります), the it going unsaid and
// another subject what it is done to; denied, 価値はありません.
TEST(Transfer, WorthDoing) {
    expectPolite({
        {"It is worth reading the manual.", "マニュアルを読む価値があります。"},
        {"The manual is worth reading.", "マニュアルは読む価値があります。"},
        {"It is not worth copying the file.", "ファイルをコピーする価値はありません。"},
    });
}

// "prevent/stop/keep X from doing it" is what it keeps X from doing (Xが…するのを防ぎます);
// "from being" a passive or a state too (コピーされるのを, 大きくなるのを). What one lets be
// done is what can be done (コピーできます).
TEST(Transfer, KeepingAThingFromAnAct) {
    expectPolite({
        {"The option prevents the program from editing the file.",
         "オプションはプログラムがファイルを編集するのを防ぎます。"},
        {"The option stops the user from copying the file.",
         "オプションはユーザーがファイルをコピーするのを防ぎます。"},
        {"The option prevents the file from being copied.",
         "オプションはファイルがコピーされるのを防ぎます。"},
        {"The error keeps the file from being large.",
         "エラーはファイルが大きくなるのを防ぎます。"},
        {"The option lets the file be copied.", "オプションでファイルがコピーできます。"},
        // (an end of keeping it from being done: the state aimed at, コピーされないように;
        // one of keeping it from an act stays an end, 編集するのを防ぐには)
        {"The file is copied to prevent the program from being stopped.",
         "ファイルは、プログラムが停止されないようにコピーされます。"},
        {"Copy the file to prevent the program from being stopped.",
         "プログラムが停止されないようにファイルをコピーしてください。"},
        {"Copy the file to prevent the user from editing the file.",
         "ユーザーがファイルを編集するのを防ぐには、ファイルをコピーしてください。"},
    });
}

// Whatever follows ", but", the clause before it is set against it (…ですが、…), not closed
// as a statement of its own; so it is before ", only" and a clause (what differs after all),
// where "only" before a noun phrase stays the subject's.
TEST(Transfer, AClauseSetAgainstWhatFollowsBut) {
    expectPolite({
        {"The file is large, but often the program stops.",
         "ファイルは大きいですが、よくプログラムは停止します。"},
        {"The file is large, only it is not copied.",
         "ファイルは大きいですが、コピーされません。"},
    });
}

// After a passive, "instead of" and a participle with its phrases is the passive act set
// against it (削除される代わりにコピーされます); a passive closing on instead says what stands
// in first (代わりに窓が使われます).
TEST(Transfer, APassiveInsteadOfAnother) {
    expectPolite({
        {"The file is copied instead of removed.", "ファイルは削除される代わりにコピーされます。"},
        {"The file is copied instead of edited in the window.",
         "ファイルは窓で編集される代わりにコピーされます。"},
        // (A passive closing on instead: what stands in is news, 代わりに…が.)
        {"If the file does not exist, the window is used instead.",
         "ファイルが存在しない場合は、代わりに窓が使用されます。"},
        {"The window is not used instead.", "窓は代わりに使用されていません。"},
    });
}

// A subordinate clause whose subject is "neither A nor B" denies both (AもBも…ない場合は).
TEST(Transfer, NeitherNorUnderASubordinator) {
    expectPolite({
        {"If neither the file nor the window exists, the program stops.",
         "ファイルも窓も存在しない場合、プログラムは停止します。"},
    });
}

// Of a thing, "could" not denied nor asked is what may happen to it or be done to it, read as
// may; a person's could stays what one was able to do.
TEST(Transfer, CouldOfAThing) {
    expectPolite({
        {"The program could stop.", "プログラムは停止することがあります。"},
        {"The file could be removed with the program.",
         "ファイルはプログラムで削除することができます。"},
        {"The file could not be copied.", "ファイルはコピーできませんでした。"},
    });
}

// After a modal, "have to" is what is needed, said as need (コピーする必要があるかもしれません).
TEST(Transfer, HaveToAfterAModal) {
    expectPolite({
        {"You may have to copy the file.", "ファイルをコピーする必要があるかもしれません。"},
        {"The file will have to be copied.", "ファイルはコピーする必要があります。"},
    });
}

// "You may/might want to" is advice, what would be good to do (コピーするとよいでしょう); another's
// want stays a wish.
TEST(Transfer, AdviceOfMayWantTo) {
    expectPolite({
        {"You may want to copy the file.", "ファイルをコピーするとよいでしょう。"},
        {"You want to copy the file.", "ファイルをコピーしたいです。"},
    });
}

// A condition opening the sentence may take a second clause after its comma and "and"; after
// the main clause, ", and" still joins the next clause to the main one.
TEST(Transfer, ASecondClauseOfAFrontedCondition) {
    expectPolite({
        {"If the file is open, and the user copies it, the program stops.",
         "ファイルが開いており、ユーザーがそれをコピーする場合、プログラムは停止します。"},
        {"The program stops if the file is open, and the user copies it.",
         "ファイルが開いている場合、プログラムは停止し、ユーザーはそれをコピーします。"},
    });
}

// Under a subordinator "both A and B" may be the subject of a second clause after "and"; a
// denied state joins the next clause as ておらず.
TEST(Transfer, BothAndUnderASubordinatorAndDeniedStatesJoined) {
    expectPolite({
        {"The program stops if the file is not copied and both the file and the window exist.",
         "ファイルがコピーされておらず、ファイルと窓の両方が存在する場合、プログラムは停止します。"},
    });
}

// ", given" and a noun phrase closing the sentence is what it takes for the clause to hold,
// said first (時間があれば、); "it might be possible to" is what perhaps can be done.
TEST(Transfer, GivenClosingTheSentence) {
    expectPolite({
        {"The file can be copied, given the time.", "時間があれば、ファイルはコピーできます。"},
        // ("It might be possible to ...": what perhaps can be done.)
        {"It might be possible to copy the file.",
         "ファイルをコピーすることができるかもしれません。"},
    });
}

// After without, by, before or after, a word that is only a verb in -ing opens the act before
// any noun phrase, an adjective first too (重要なデータを編集せずに).
TEST(Transfer, AnActAfterWithoutBeforeAnAdjective) {
    expectPolite({
        {"The program copies the window without editing important data.",
         "プログラムは重要なデータを編集せずに窓をコピーします。"},
    });
}

// "for allowing X to ..." is what is brought about (XがコピーできるようにするためのN).
TEST(Transfer, ForAllowingAThingTo) {
    expectPolite({
        {"This is a program for allowing users to copy the file.",
         "これは、ユーザーがファイルをコピーできるようにするためのプログラムです。"},
    });
}

// ", and so" and a clause say what follows from the clause before (…大きいので、…); after
// whatever follows ", and" that makes no clause, the clause before goes on in its connective
// form, not closed as a statement.
TEST(Transfer, ClausesGoingOnAfterACommaAndAnd) {
    expectPolite({
        {"The file is large, and so the program stops.",
         "ファイルは大きいので、プログラムは停止します。"},
        {"The file is copied, and with no window.", "ファイルはコピーされ、窓なしで。"},
    });
}

// ", not" (", and not", ", but not") and a phrase of a preposition closing the sentence say
// first what the clause does not hold for, after its topic, the particle kept but for of and
// after just (窓にではなく、, 窓だけでなく、).
TEST(Transfer, NotAndAPhraseClosingTheSentence) {
    expectPolite({
        {"The file is copied to the directory, not to the window.",
         "ファイルは、窓にではなく、ディレクトリにコピーされます。"},
        {"The file is copied to the directory, not just to the window.",
         "ファイルは、窓だけでなく、ディレクトリにコピーされます。"},
        // (", and not" says the same)
        {"The file is copied to the directory, and not to the window.",
         "ファイルは、窓ではなく、ディレクトリにコピーされます。"},
        // (inside a noted or a subordinate clause, a noun set against another after ", not"
        // is said before it)
        {"Note that the program opens the file, not the window.",
         "プログラムは窓ではなく、ファイルを開くことに注意してください。"},
        {"Note this is the file, and not the window.",
         "これは窓ではなく、ファイルであることに注意してください。"},
        {"If the user opens the file, and not the window, the program stops.",
         "ユーザーが窓ではなく、ファイルを開く場合、プログラムは停止します。"},
    });
}

// A clause is found after a subordinator whose subject opens with a count ("one or more files",
// "two files").
TEST(Transfer, ACountOpeningTheSubjectOfACondition) {
    expectPolite({
        {"If one or more files are copied, the program stops.",
         "1つ以上のファイルがコピーされた場合、プログラムは停止します。"},
        {"If two files are copied, the program stops.",
         "2つのファイルがコピーされた場合、プログラムは停止します。"},
    });
}

// After the clause's comma, "while" and a clause with its own subject that is not going on set
// it against the first (…大きいですが、…); what is going on stays a time (…している間).
// "while" and an -ing form is what the subject does alongside its act, said after the topic
// (プログラムは、コピーしながら), but the time of what befalls it, or of a relative clause's
// verb (コピー中に).
TEST(Transfer, WhileSetAgainstTheClause) {
    expectPolite({
        {"The file is large, while the window is small.",
         "ファイルは大きいですが、窓は小さいです。"},
        // (Opening the sentence, what may or can hold is granted too, not a time.)
        {"While the program can copy the file, it cannot open the window.", "プログラムはファイルをコピーできますが、窓を開くことができません。"},
        // (so does an act with its object and a verb of its own)
        {"The program stops, while copying the file opens the window.", "プログラムは停止しますが、ファイルをコピーすると、窓を開きます。"},
        // (a word in quotes before its verb is the value spoken of, kept as written)
        {"'always' copies the file, while 'never' is small.", "「always」はファイルをコピーしますが、「never」は小さいです。"},
        {"The program stops, while the user is copying the file.",
         "ユーザーがファイルをコピーしている間、プログラムは停止します。"},
        {"The program opens the window while copying the file.",
         "プログラムは、ファイルをコピーしながら、窓を開きます。"},
        {"The program fails while copying the file.",
         "ファイルをコピー中に、プログラムは失敗します。"},
        {"Open the window which the program uses while copying the file.",
         "ファイルをコピー中に、プログラムが使用する窓を開いてください。"},
        // (inside an -ing phrase after the clause, of that phrase's act)
        {"The program can be used as a manual, copying the file while editing the window.",
         "プログラムは、マニュアルとして使用でき、窓を編集しながら、ファイルをコピーします。"},
    });
}

// After make and its object, "more" and an adjective are the state made the more so
// (ファイルをより有用にします).
TEST(Transfer, MadeMoreSo) {
    expectPolite({
        {"The program makes the file more useful.", "プログラムはファイルをより有用にします。"},
    });
}

// Inside the object of allow, enable, cause, ..., a relative clause or a participle leaves
// the infinitive to the verb: who can do it (これにより、…ユーザーがファイルをコピーできます).
TEST(Transfer, ARelativeClauseInsideTheObjectOfAllow) {
    expectPolite({
        {"This allows users who use the program to copy the file.",
         "これにより、プログラムを使用するユーザーがファイルをコピーできます。"},
        {"This allows users copied by the program to open the file.",
         "これにより、プログラムによってコピーされるユーザーがファイルを開くことができます。"},
        {"This causes files copied by the program to be opened.",
         "これにより、プログラムによってコピーされるファイルが開かれます。"},
    });
}

// "find it" and an adjective closing the clause say what one finds the thing to be (それが
// 有用だと感じる), and of the reader with may it is a guess (感じるかもしれません).
TEST(Transfer, FindingAThingSo) {
    expectPolite({
        {"You may find it useful.", "それが有用だと感じるかもしれません。"},
    });
}

// An act that causes a thing to do something is its condition, and what it brings about is
// said with the modal (ファイルをコピーすると、プログラムが停止します); a thing that causes it
// stays the subject (…停止するようにします), and what a thing causes to be done is done by
// way of it (オプションにより、行が削除されます); what it forces to be done it does by force
// (オプションは、ファイルを強制的にコピーします).
TEST(Transfer, AnActThatCausesAThingTo) {
    expectPolite({
        {"Copying the file causes the program to stop.",
         "ファイルをコピーすると、プログラムが停止します。"},
        // (so does one that makes a thing do it; the it made to act goes unsaid)
        {"Copying the file makes the program stop.",
         "ファイルをコピーすると、プログラムが停止します。"},
        {"Copying the file makes it stop.", "ファイルをコピーすると、停止します。"},
        {"The option causes the program to stop.",
         "オプションはプログラムが停止するようにします。"},
        // (it is such a thing too; an adverb of degree goes with the verb's own adverb)
        {"The option causes it to stop.", "オプションはそれが停止するようにします。"},
        {"The option causes the program to more quickly copy the file.",
         "オプションはプログラムがファイルをより迅速にコピーするようにします。"},
        {"This may cause the file to be copied.", "これにより、ファイルがコピーされるかもしれません。"},
        // (What a thing forces to be done, it does by force.)
        {"The option forces the files in the directory to be copied.",
         "オプションは、ディレクトリのファイルを強制的にコピーします。"},
        // (So does the reader, left unsaid, and what the reader can do stays so.)
        {"You can force the file to be copied.", "ファイルを強制的にコピーできます。"},
    });
}

// ", one [thing] per/for each/in each unit" closing the sentence says how many go to each
// unit, said first (1行に1ファイルずつ、); "every" and a number of units how often (5分ごとに).
TEST(Transfer, HowManyGoToEachUnit) {
    expectPolite({
        {"The program copies the files, one file per line.",
         "1行に1ファイルずつ、プログラムはファイルをコピーします。"},
        {"The program copies the files, one for each line.",
         "行ごとに1つずつ、プログラムはファイルをコピーします。"},
        {"Copy the files, one in each window.", "各窓に1つずつ、ファイルをコピーしてください。"},
        // ("every" and a number of units: each time that much has passed, no object)
        {"The file is checked every 5 minutes.", "ファイルは5分ごとに確認されます。"},
        {"The program stops every ten minutes.", "プログラムは10分ごとに停止します。"},
    });
}

// ", especially" before a subordinate clause closing the sentence stresses that condition,
// said first (特にファイルが大きい場合は、).
TEST(Transfer, EspeciallyBeforeACondition) {
    expectPolite({
        {"Do not copy the file, especially if the file is large.",
         "特にファイルが大きい場合は、ファイルをコピーしないでください。"},
    });
}

// After after/before/until/since, a singular noun before a verb of many is no subject of a
// clause of time: the phrase is the noun's before it (窓の後のファイルは…).
TEST(Transfer, AfterASingularNounBeforeAVerbOfMany) {
    expectPolite({
        {"Files after the window do not stop.", "窓の後のファイルは停止しません。"},
    });
}

// A remark in brackets inside a clause that breaks it is said beside the noun it follows
// (ファイル（デフォルトでは窓）を), or after the clause when it follows any other word; the
// clause reads on without it. The words of the result stay in the order of the sentence, and a
// word's chosen candidate is that word's.
TEST(Transfer, RemarkInBracketsInsideAClause) {
    expectPolite({
        {"The program copies the file (by default the window) to the disk.",
         "プログラムは、ファイル（デフォルトによる窓）をディスクにコピーします。"},
        {"The program (when the file is large) copies the window to the disk.",
         "プログラム（ファイルが大きいと）は、窓をディスクにコピーします。"},
        {"The user copies (if the window is large) the file to the disk.",
         "ユーザーは、ファイルをディスクにコピーします（窓が大きい場合は）。"},
        {"The user copies the file (by default) to the disk.",
         "ユーザーは、ファイル（デフォルトで）をディスクにコピーします。"},
        {"If the file (and the window) is large, the program stops.",
         "ファイル（および窓）が大きい場合、プログラムは停止します。"},
        // (a remark the clause takes in as it stands keeps its place)
        {"The program (the installer) copies the file.", "プログラム（インストーラー）はファイルをコピーします。"},
    });
    Transfer t({testLexicon("clause-lexicon.tsv"), testLexicon("long-prose-lexicon.tsv"),
                testLexicon("prose-lexicon.tsv"), testLexicon("fixture-lexicon.tsv")});
    TransferOptions polite;
    polite.polite = true;
    const std::string english = "The program copies the file (by default the window) to the disk.";
    const auto r = t.translate(english, polite);
    for (size_t k = 1; k < r.words.size(); ++k)
        EXPECT_LT(r.words[k - 1].srcStart, r.words[k].srcStart) << k;
    bool disk = false;
    for (const auto& term : r.terms)
        disk = disk || (term.word >= 0 && r.words[static_cast<size_t>(term.word)].surface == "disk" &&
                        term.text == "ディスク");
    EXPECT_TRUE(disk) << r.output();
}

// Common words in quotes inside a clause, closing on a noun, are a term: a noun phrase of the
// clause, translated and said in its quotes; one word alone in quotes keeps its old reading.
TEST(Transfer, TermInQuotesInsideAClause) {
    expectPolite({
        {"The user copies the \"large file\" to the disk.",
         "ユーザーは、「大きなファイル」をディスクにコピーします。"},
        {"This window is called a \"large file\".", "この窓は「大きなファイル」と呼び出されます。"},
        {"The user copies \"large files\" to the disk.",
         "ユーザーは「大きなファイル」をディスクにコピーします。"},
    });
}

// "a preposition and which" before what there is or is not describes the noun as the place or
// the purpose of it, the thing there is not taking が before the noun (フラグがないオプション).
TEST(Transfer, ThereIsAfterAPrepositionAndWhich) {
    expectPolite({
        {"The program has windows for which there is no file.",
         "プログラムには、ファイルがない窓があります。"},
        {"The user opens the disk on which there are no files.",
         "ユーザーは、ファイルがないディスクを開きます。"},
        // (said as a statement of its own, what there is not keeps は)
        {"There is no file.", "ファイルはありません。"},
    });
}

// An adjective with its phrase after the verb ("relative to", "independent of"), right after
// it or after a comma, says how the act is measured or what it does not depend on; one after
// a noun stays the noun's. "read-only" after the verb is the state the thing is used in
// (読み取り専用で), after "to" the state it is made to be in (読み取り専用に).
TEST(Transfer, RelativeToAndIndependentOfAfterTheVerb) {
    expectPolite({
        {"The disk is mounted read-only.", "ディスクは読み取り専用でマウントされます。"},
        {"If the disk is mounted read-only, the user opens the window.",
         "ディスクが読み取り専用でマウントされている場合、ユーザーは窓を開きます。"},
        {"The user sets the file to read-only.", "ユーザーはファイルを読み取り専用に設定します。"},
        {"The file is read-only.", "ファイルは読み取り専用です。"},
        // (after be, what it is independent of is what it stands apart from: から)
        {"The file is independent of the disk.", "ファイルはディスクから独立しています。"},
        {"The file is stored relative to the directory.",
         "ファイルはディレクトリからの相対で保存されています。"},
        {"The user stores the file, relative to the directory.",
         "ユーザーはディレクトリからの相対でファイルを保存します。"},
        {"The file is selected independent of its name.",
         "ファイルは名前に関係なく選択されます。"},
        {"The user opens a file relative to the directory.",
         "ユーザーはディレクトリからの相対ファイルを開きます。"},
    });
}

// "There is nothing that ..." denies that there is a thing the clause describes (…ものは
// ありません), "nothing to ..." an act (…することはありません), "even" before the subject
// that one too (…でも); "none of A nor B" denies both, as "neither A nor B" does (AもBも…ない).
TEST(Transfer, NothingThatAndNoneOfNor) {
    expectPolite({
        {"There is nothing that forces the user to remove the file.",
         "ファイルを削除するようにユーザーに強制するものはありません。"},
        // (nothing to do is no act to do; nothing in a place, 何も alone)
        {"There is nothing to remove.", "削除することはありません。"},
        {"There is nothing in the file.", "ファイルに何もありません。"},
        // (even before the subject: that one too, でも, with no particle of its own)
        {"Even the user cannot remove the file.", "ユーザーでもファイルを削除できません。"},
        {"Even a small file stops the program.", "小さなファイルでもプログラムを停止します。"},
        {"Even small files stop the program.", "小さなファイルでもプログラムを停止します。"},
        {"If none of the files nor the directories exist, the user opens the window.",
         "ファイルもディレクトリも存在しない場合、ユーザーは窓を開きます。"},
        {"None of the files nor the directories are removed.",
         "ファイルもディレクトリも削除されません。"},
        {"If none of the files exist, the user opens the window.",
         "どのファイルも存在しない場合、ユーザーは窓を開きます。"},
    });
}

// "even" before a comparative raises it further (さらに多くの, さらに大きな), whether the
// phrase is the subject or the object.
TEST(Transfer, EvenBeforeAComparative) {
    expectPolite({
        {"Even more files are copied.", "さらに多くのファイルはコピーされます。"},
        {"The user copies even more files.", "ユーザーはさらに多くのファイルをコピーします。"},
        {"The user copies even larger files.", "ユーザーはさらに大きなファイルをコピーします。"},
        {"The user copies more files.", "ユーザーはより多くのファイルをコピーします。"},
    });
}

// "the file in the window and the key in the disk": a second object with a phrase of the same
// preposition makes the first phrase the first object's (窓のファイルとディスクのキー).
TEST(Transfer, SecondObjectWithAPhraseOfTheSamePreposition) {
    expectPolite({
        {"The user copies the file in the window and the key in the disk.",
         "ユーザーは、窓のファイルとディスクのキーをコピーします。"},
        {"Copy the file in the window or the key in the disk.",
         "窓のファイルまたはディスクのキーをコピーしてください。"},
    });
}

// "just" or "only" between the subject and the verb of a condition leaves it a condition; an
// only before want or need limits the object of the act wanted (ファイルだけをコピーしたい);
// so does one between "to" and its verb ("to only copy the file").
TEST(Transfer, JustAndOnlyBeforeTheVerbOfACondition) {
    expectPolite({
        {"Use the program to only copy the file.",
         "ファイルだけをコピーするには、プログラムを使用してください。"},
        {"If the user just wants to copy the file, stop the program.",
         "ユーザーがちょうどファイルをコピーしたい場合は、プログラムを停止してください。"},
        {"If you only want to copy the file, stop the program.",
         "ファイルだけをコピーしたい場合は、プログラムを停止してください。"},
        {"The user only wants to copy the file.",
         "ユーザーはファイルだけをコピーしたいと考えています。"},
    });
}

// A remark in brackets opened by but, and or or closing the clause adds to what was said:
// ただし、/また、/または, then a clause of its own or a predicate of the same subject (a
// participle alone the state it leaves, a condition of its own said first within it).
TEST(Transfer, RemarksInBracketsOpenedByAConjunction) {
    expectPolite({
        {"The file is copied (but will be opened later).",
         "ファイルはコピーされます（ただし、後で開かれます）。"},
        {"The file is copied (but not opened).", "ファイルはコピーされます（ただし、開かれていません）。"},
        {"The file is copied (and the user opens the window).",
         "ファイルはコピーされます（また、ユーザーは窓を開きます）。"},
        {"The file is copied (but see the window).",
         "ファイルはコピーされます（ただし、窓を見てください）。"},
        {"The file is copied (but will be opened if the user stops the program).",
         "ファイルはコピーされます（ただし、ユーザーがプログラムを停止した場合は、開かれます）。"},
    });
}

// After be, "or" and an adjective or a participle that ends the clause or takes a phrase is
// a second predicate of the same be, as after "and" or "but"; so is one after "otherwise",
// and a noun phrase after an adjective and "or".
TEST(Transfer, SecondPredicatesOfBeAfterOrAndOtherwise) {
    expectPolite({
        {"The file is copied and otherwise available.",
         "ファイルはコピーされ、その他の点では利用可能です。"},
        {"The file is free or available for the user.",
         "ファイルはユーザーに自由または利用可能です。"},
        {"The file is free, or copied to the disk.", "ファイルは自由で、またはディスクにコピーされます。"},
        // (so is a noun phrase after "or" and an adjective: what the subject may be instead)
        {"The file is free or a copy of the key.", "ファイルは自由で、またはキーのコピーです。"},
    });
}

// "and" or "but" with no comma before a noun phrase longer than a quick look reads, then a
// modal or be: a clause of its own joined to the statement before it.
TEST(Transfer, ClausesJoinedAfterALongSubject) {
    expectPolite({
        {"The file may be copied but no copy of the file in the window may be opened.",
         "ファイルはコピーすることができますが、窓のファイルのコピーは開けません。"},
        {"The file is copied and no copy of the key on the disk is opened.",
         "ファイルはコピーされ、ディスク上のキーのコピーは開かれません。"},
        // (a second object, with no verb of its own, stays the first verb's)
        {"The user copies the file and the copy of the key on the disk.",
         "ユーザーは、ファイルとディスク上のキーのコピーをコピーします。"},
    });
}

// An adverb between "and to" and the verb of a second infinitive ("and to only open"), and
// "even" between "or" and a second verb (さらには), leave the verb joined to the first.
TEST(Transfer, AdverbsBeforeASecondVerb) {
    expectPolite({
        {"The program tries to copy the key and to only open the window.",
         "プログラムは、キーをコピーし、窓だけを開こうとします。"},
        {"The user copies the file or even opens the window.",
         "ユーザーはファイルをコピーするか、さらには窓を開きます。"},
    });
}

// ", or to the window": after a comma, a second place or destination of the same preposition
// is a second object of the first phrase (ディスク、または窓に); a verb after the second "to"
// keeps it an infinitive.
TEST(Transfer, APlaceOfTheSamePrepositionAfterAComma) {
    expectPolite({
        {"The file is copied to the disk, or to the window.",
         "ファイルは、ディスク、または窓にコピーされます。"},
        {"The user wants to copy the file, or to open the window.",
         "ユーザーは、ファイルをコピーするか、窓を開きたいと考えています。"},
    });
}

// "however" (therefore, thus) between commas right after be, or after its adjective before
// the infinitive the it stands for, is said first (しかし、…); so is a thus or therefore
// right after be.
TEST(Transfer, SentenceAdverbsBetweenCommasAfterBe) {
    expectPolite({
        {"It is, however, possible to copy the file.",
         "しかし、ファイルをコピーすることができます。"},
        {"It is easy, however, to copy the file.", "しかし、ファイルをコピーするのは簡単です。"},
        {"The file is, however, free.", "しかし、ファイルは自由です。"},
        // (so is thus or therefore right after be, with no commas)
        {"The file is therefore free.", "したがって、ファイルは自由です。"},
    });
}

// "makes the files smaller and more useful": a second state of the object after and/or, with
// its more or degree (小さく、より有用にする; or: 小さく、または…).
TEST(Transfer, TwoStatesOfTheObject) {
    expectPolite({
        {"The program makes the files smaller and more useful.",
         "プログラムはファイルを小さく、より有用にします。"},
        {"The program makes the files small or large.",
         "プログラムはファイルを小さく、または大きくします。"},
    });
}

// ", and not X" closing the sentence, X a noun with a participle after it that only looks
// like a clause's verb: what the clause is not about, said first (…ではなく、).
TEST(Transfer, NotAPhraseWithItsParticiple) {
    expectPolite({
        {"This is the number of keys, and not the number of files copied.",
         "これは、コピーされたファイルの数ではなく、キーの数です。"},
        {"This is the user of the file, not the user of the window opened.",
         "これは、開かれた窓のユーザーではなく、ファイルのユーザーです。"},
    });
}

// "and only if" (and even if) after a clause: the and adds the condition to what the clause
// already limits (場合にのみ, ても).
TEST(Transfer, AndOnlyIfAfterAClause) {
    expectPolite({
        {"The file is copied from the disk and only if the user opens the window.",
         "ファイルは、ユーザーが窓を開く場合にのみディスクからコピーされます。"},
        {"The file is copied from the disk and even if the user opens the window.",
         "ユーザーが窓を開いても、ファイルはディスクからコピーされます。"},
    });
}

// "is small, empty or corrupt": predicates of one be listed with commas, the last after
// and/or, each said in turn; denied with or, none of them holds, each said denied.
TEST(Transfer, PredicatesOfOneBeListedWithCommas) {
    expectPolite({
        {"The file is small, empty or corrupt.", "ファイルは小さく、空で、または破損しています。"},
        {"The file is not small, empty or corrupt.",
         "ファイルは小さくなく、空ではなく、破損していません。"},
        {"The file is small, fast, and empty.", "ファイルは小さく、速く、空です。"},
        // (the first an adjective with its infinitive)
        {"The file is available to copy, empty or corrupt.",
         "ファイルはコピーするために利用可能で、空で、または破損しています。"},
        {"The files are not copied, compressed or opened.",
         "ファイルはコピーされておらず、圧縮されておらず、開かれません。"},
    });
}

// "can also compress or decompress files": two verbs sharing the ability, its also and the
// object; the object is said first, the also by the second's ability (こともできる).
TEST(Transfer, AlsoOfAnAbilityTwoVerbsShare) {
    expectPolite({
        {"You can also compress or edit the file.", "ファイルを圧縮または編集することもできます。"},
        {"You can also copy and open the file.", "ファイルをコピーし、開くこともできます。"},
        {"You can also compress or edit the file with the program.",
         "プログラムでファイルを圧縮または編集することもできます。"},
        // (each with its own object: the first keeps か)
        {"You can also compress the file or open the window.",
         "ファイルを圧縮するか、窓を開くこともできます。"},
    });
}

// "can read or write files": after a modal's verb with nothing after it, "or" and a base form
// that can also be a noun, before the object they share, is the second verb.
TEST(Transfer, SecondVerbOfAModalThatIsAlsoANoun) {
    expectPolite({
        {"The program can compress or copy files.", "プログラムはファイルを圧縮またはコピーできます。"},
        {"The program can compress or copy files to the disk.",
         "プログラムはディスクにファイルを圧縮またはコピーできます。"},
    });
}

// "most, but not all, files": the part, and between commas that it is not the whole, said
// before it (すべてではありませんが、ほとんどの).
TEST(Transfer, APartThatIsNotTheWhole) {
    expectPolite({
        {"Most, but not all, files are copied.", "すべてではありませんが、ほとんどのファイルはコピーされます。"},
        {"The user copies some, but not all, files.",
         "ユーザーはすべてではありませんが、一部のファイルをコピーします。"},
    });
}

// Conditions of two clauses: after but the second is set against the first (…が、…場合は);
// joined by or, one case or the other, the first plain before か (either before them says no
// more than the or); a plural subject's verb in its base form before and/or ends the first.
TEST(Transfer, ConditionsOfTwoClausesJoinedByButOrEither) {
    expectPolite({
        {"If the file is small but the user opens the window, copy the key.",
         "ファイルが小さいが、ユーザーが窓を開く場合は、キーをコピーしてください。"},
        {"If either the user opens the window or the file is copied, copy the key.",
         "ユーザーが窓を開くか、ファイルがコピーされる場合は、キーをコピーしてください。"},
        {"If the files fail or the user opens the window, copy the key.",
         "ファイルが失敗したか、ユーザーが窓を開く場合は、キーをコピーしてください。"},
        {"If the file is small but either the user opens the window or the key is copied, copy "
         "the file.",
         "ファイルが小さいが、ユーザーが窓を開くか、キーがコピーされる場合は、ファイルをコピーしてください。"},
    });
}

// A base form after a modal's or an infinitive's first verb and or, before a name in quotes,
// is a second verb (…並べ替えるか、「sort」を使う), not a noun.
TEST(Transfer, SecondVerbBeforeANameInQuotes) {
    expectPolite({
        {"You may want to copy the file first, or use 'sort -u' instead.",
         "まずファイルをコピーするか、代わりに「sort -u」を使用するとよいでしょう。"},
        {"The user can open the window and use 'less' later.",
         "ユーザーは、窓を開き、後で「less」を使用できます。"},
    });
}

// "can copy the file, open the window and compress it": base forms listed with commas after
// a modal are the subject's predicates, the modal said once after the last; not a request.
TEST(Transfer, BaseFormsListedAfterAModal) {
    expectPolite({
        {"The user can copy the file, open the window and compress it.",
         "ユーザーは、ファイルをコピーし、窓を開き、圧縮できます。"},
        {"The user can copy the file, open the window, and compress the key.",
         "ユーザーは、ファイルをコピーし、窓を開き、キーを圧縮できます。"},
        // (in a condition, the list after its comma is the main clause's request)
        {"If the user opens the window, copy the key or compress the file.",
         "ユーザーが窓を開く場合は、キーをコピーするか、ファイルを圧縮してください。"},
    });
}

// "becomes empty or slow": a second state after and/or that the thing comes to be in
// (空に、または遅くなる).
TEST(Transfer, TwoStatesSomethingBecomes) {
    expectPolite({
        {"The file becomes empty or slow.", "ファイルは空に、または遅くなります。"},
        {"The files have become corrupt and slow.", "ファイルは破損した状態になり、遅くなりました。"},
    });
}

// "is copied and never removed": a "never" or "not" before the second participle denies that
// passive alone; it stays a passive of the same tense, not an active past (削除しませんでした).
TEST(Transfer, DeniedSecondParticiple) {
    expectPolite({
        {"The file is copied and never removed.", "ファイルはコピーされ、削除されることはありません。"},
        {"The file is copied and not compressed.", "ファイルはコピーされ、圧縮されません。"},
        {"The file was copied and never removed.", "ファイルはコピーされ、削除されませんでした。"},
    });
}

// "It is often difficult to ...": how often the quality of the act holds is said before the
// act, not dropped; "possible" keeps it with what can be done.
TEST(Transfer, HowOftenTheQualityOfAnActHolds) {
    expectPolite({
        {"It is often difficult to open the file.", "よく、ファイルを開くのは難しいです。"},
        {"It is always important to open the file.", "いつも、ファイルを開くことは重要です。"},
        {"It is often not necessary to copy the file.",
         "よく、ファイルをコピーする必要はありません。"},
        {"It is often possible to copy the file.", "ファイルをコピーすることがよくできます。"},
    });
}

// A phrase set off before the subject is said first whatever way the clause is said: what a
// thing brings about, allows or requires, the reason that a clause gives, the quality of an
// act; never twice when the clause says it itself.
TEST(Transfer, PhraseBeforeTheSubjectKeptByEveryWayOfSaying) {
    expectPolite({
        {"In the window, the program causes the files to be copied.",
         "窓では、プログラムにより、ファイルがコピーされます。"},
        {"In the window, this allows the file to be copied.",
         "窓では、これにより、ファイルをコピーできます。"},
        {"In the window, the reason is that the file is copied.",
         "窓では、理由は、ファイルがコピーされるからです。"},
        {"In the window, it is difficult to open the file.",
         "窓では、ファイルを開くのは難しいです。"},
        {"In the window, the program copies the file.",
         "窓では、プログラムはファイルをコピーします。"},
    });
}

// "There may not be a file": what may not be there keeps its denial (ないかもしれません), as
// with might.
TEST(Transfer, WhatMayNotBeThere) {
    expectPolite({
        {"There may not be a file in the directory.",
         "ディレクトリにファイルはないかもしれません。"},
        {"There might not be a file in the directory.",
         "ディレクトリにファイルはないかもしれません。"},
        {"There may be a file in the directory.", "ディレクトリにファイルがあるかもしれません。"},
    });
}

// A verb a licence writes with a capital, as a term it defines, is still the verb after a
// modal or after and/or before the thing it is done to; not a label left in Latin letters.
TEST(Transfer, CapitalisedVerbAfterAModal) {
    expectPolite({
        {"The user may Distribute the file.", "ユーザーはファイルを配布するかもしれません。"},
        {"The user must not Distribute the file.", "ユーザーはファイルを配布してはなりません。"},
        {"The user may open the window and Distribute the file.",
         "ユーザーは窓を開き、ファイルを配布するかもしれません。"},
    });
}

// "copies the file and then the key again": the adverb closing the sentence after the second
// object is the act said again for it (…コピーし、それから…もう一度コピーします); the phrase
// is tried once, and the sentence is read to its end either way.
TEST(Transfer, AdverbAfterTheObjectOfAVerbSaidAgain) {
    expectPolite({
        {"The program copies the file and then the key again.",
         "プログラムはファイルをコピーし、それからキーをもう一度コピーします。"},
        {"The program copies the file and then the key later.",
         "プログラムはファイルをコピーし、それからキーを後でコピーします。"},
    });
}

// So is one before a request said in a way of its own: ("In the window, please make sure to
// copy the file": 窓では、必ず…).
TEST(Transfer, PhraseBeforeARequestKept) {
    expectPolite({
        {"In the window, please make sure to copy the file.",
         "窓では、必ずファイルをコピーしてください。"},
        {"In the window, make the program stop.",
         "窓では、プログラムが停止するようにしてください。"},
    });
}

// "It is no longer necessary to ...", "it is still difficult to ...": how long the quality of
// the act holds, said before it (もうファイルをコピーする必要はありません).
TEST(Transfer, HowLongTheQualityOfAnActHolds) {
    expectPolite({
        {"It is no longer necessary to copy the file.",
         "もうファイルをコピーする必要はありません。"},
        {"It is still difficult to open the file.", "まだファイルを開くのは難しいです。"},
    });
}

// A verb joined to the one before with a be of its own says the state it left as a clause
// of its own would (保守されています); one that shares the first verb's be shares its event.
TEST(Transfer, JoinedPresentPassiveWithItsOwnBeReadsAsAState) {
    expectPolite({
        {"The package is large and is maintained as a manual.",
         "パッケージは大きく、マニュアルとして保守されています。"},
        {"The package is old, but is explained in the manual.",
         "パッケージは、古いですが、マニュアルで説明されています。"},
        {"The files are copied and installed in the directory.",
         "ファイルはコピーされ、ディレクトリにインストールされます。"},
    });
}

// "This allows the file to be copied when the window is open": the this whose act brings the
// rest about is said first, before the condition or time written after the clause
// (これにより、窓が開いているとき、…).
TEST(Transfer, ThisOfAResultBeforeATimeWrittenAfterIt) {
    expectPolite({
        {"This allows the file to be copied when the window is open.",
         "これにより、窓が開いているとき、ファイルをコピーできます。"},
        {"This allows the user to copy the file if the window is open.",
         "これにより、窓が開いている場合は、ユーザーがファイルをコピーできます。"},
        // (a this that is the topic keeps the time after it)
        {"This is useful if the window is open.", "これは、窓が開いている場合に有用です。"},
    });
}

// "The program opens the file and closes it if the window is open": a condition or a bound in
// time written after the second of two acts joined by and holds of that act alone, said right
// before it (…ファイルを開き、窓が開いている場合は閉めます), not before both.
TEST(Transfer, ConditionAfterTheSecondOfTwoActs) {
    expectPolite({
        {"The program opens the file and closes it if the window is open.",
         "プログラムはファイルを開き、窓が開いている場合は閉めます。"},
        {"The program opens the file and closes it only if the window is open.",
         "プログラムはファイルを開き、窓が開いている場合にのみ閉めます。"},
        {"The program opens the file and closes it before the window is opened.",
         "プログラムはファイルを開き、窓が開かれる前に閉めます。"},
        {"The program opens the file and closes it unless the window is open.",
         "プログラムはファイルを開き、窓が開いていない限り閉めます。"},
        {"The file is opened and closed if the window is open.",
         "ファイルは開かれ、窓が開いている場合は閉められます。"},
        // (two verbs of one object share the condition: it stays before both)
        {"Open and close the file if the window is open.",
         "窓が開いている場合は、ファイルを開いて、閉めてください。"},
    });
}

// "If the window is open, the file is copied when the user opens the disk": a time or a bound
// written after the clause is said after its topic even when a condition opens the sentence
// (…場合は、ファイルは、ユーザーがディスクを開くときにコピーされます).
TEST(Transfer, TimeAfterTheClauseWithAConditionBeforeIt) {
    expectPolite({
        {"If the window is open, the file is copied when the user opens the disk.",
         "窓が開いている場合は、ファイルは、ユーザーがディスクを開くときにコピーされます。"},
        {"If the window is open, the file is copied until the user opens the disk.",
         "窓が開いている場合は、ファイルは、ユーザーがディスクを開くまでコピーされます。"},
        {"Because the window is open, the file is copied before the user opens the disk.",
         "窓が開いているため、ファイルは、ユーザーがディスクを開く前にコピーされます。"},
    });
}

// "When opening the window, ...": a time of an act with no subject opening the sentence is
// the occasion a request or what must be done then is said for (窓を開くときは、…てくださ
// い), but only the time of what a statement says happens then (窓を開くとき、プログラムは…).
TEST(Transfer, TimeOfAnActOpeningARequestOrAStatement) {
    expectPolite({
        {"When opening the window, copy the file.",
         "窓を開くときは、ファイルをコピーしてください。"},
        {"When opening the window, the user must copy the file.",
         "窓を開くときは、ユーザーはファイルをコピーしなければなりません。"},
        {"When opening the window, the program copies the file.",
         "窓を開くとき、プログラムはファイルをコピーします。"},
        {"When opening the window, the file is copied.",
         "窓を開くとき、ファイルはコピーされます。"},
    });
}

// A time or condition closing the second of two acts joined by and inside a reason, or inside
// what is done, is that act's alone, said right before it (…小さく、窓が開かれたとき、変更
// できるので; …を開き、窓が開いている場合はファイルをコピーする…).
TEST(Transfer, ConditionAfterTheSecondOfTwoActsWithinAClause) {
    expectPolite({
        {"The program stops, because the file is small and can change when the window is "
         "opened.",
         "ファイルが小さく、窓が開かれたとき、変更できるため、プログラムは停止します。"},
        {"The program can be used to open the disk and copy the file if the window is open.",
         "プログラムはディスクを開き、窓が開いている場合はファイルをコピーするために使用できます。"},
    });
}

// "The program copies the file before the window is opened unless the disk is closed": a
// condition that bounds the rest, right after a time written after the clause with no comma,
// is a clause of its own said first too (…ない限り、…前に…), not a fragment left at the end.
TEST(Transfer, BoundAfterATimeWrittenAfterTheClause) {
    expectPolite({
        {"The program copies the file before the window is opened unless the disk is closed.",
         "ディスクが閉められていない限り、プログラムは、窓が開かれる前にファイルをコピーします。"},
    });
}

// "The file, the key and the window are removed": a subject of several items parted by
// commas, each with its determiner, the last after and/or, is one list before its verb, in a
// condition too; no item is left outside the clause.
TEST(Transfer, SubjectListedWithCommas) {
    expectPolite({
        {"The file, the key and the window are removed.",
         "ファイル、キー、および窓は削除されます。"},
        {"The file, the key, and the window are removed.",
         "ファイル、キー、および窓は、削除されます。"},
        {"If the file, the key or the window is removed, the program stops.",
         "ファイル、キー、または窓が削除された場合、プログラムは停止します。"},
    });
}

// "The tool to remove the file belongs to the user": in a subject, the infinitive after any
// noun says what the thing is for when the clause's own verb follows, so the clause is read
// whole (ファイルを削除するツールは…).
TEST(Transfer, InfinitiveOfASubjectBeforeItsVerb) {
    expectPolite({
        {"The tool to remove the file belongs to the user.",
         "ファイルを削除するツールはユーザーに属します。"},
        {"The tool to remove it belongs to the user.", "それを削除するツールはユーザーに属します。"},
        {"The tool to remove the file is removed.", "ファイルを削除するツールは削除されます。"},
    });
}

// "Automatically copy the file": an adverb in -ly opening an instruction is the way its act
// is done, said with the verb (自動的にコピー…), whatever noun the verb can also be; before a
// subject and its verb it is still the sentence's (通常、…).
TEST(Transfer, MannerAdverbOpeningAnInstruction) {
    expectPolite({
        {"Automatically copy the file.", "ファイルを自動的にコピーします。"},
        {"Automatically copy files in the directory.",
         "ディレクトリにファイルを自動的にコピーします。"},
        {"Typically the program copies the file.", "通常、プログラムはファイルをコピーします。"},
    });
}

// A long clause of ", which" closing the sentence on the last noun of the infinitive that
// closes the statement, or on the last of nouns joined by and/or, follows the statement too
// (…開くことができ、それらは…).
TEST(Transfer, WhichClosingAnInfinitiveOrAListFollowsTheStatement) {
    expectPolite({
        {"The program makes it possible to open the windows, which are copied to the disk by "
         "the user.",
         "プログラムで窓を開くことができ、それらはディスクにユーザーによってコピーされます。"},
        {"The user opens the file or the window, which is copied to the disk by the program.",
         "ユーザーは、ファイルまたは窓を開き、それはディスクにプログラムによってコピーされます。"},
        {"The user opens the file and the window, which are copied to the disk by the program.",
         "ユーザーは、ファイルと窓を開き、それらはディスクにプログラムによってコピーされます。"},
        // (A short one stays before its noun.)
        {"The program makes it possible to open the window, which is free.",
         "プログラムで自由な窓を開くことができます。"},
    });
}

// "sets the value to zero", "copies the file to the disk": the value a thing is made to take,
// or where it is put, follows the object (値を0に設定します); so it does not when the
// phrase ends a range from another place, nor with a verb that gives a thing to someone.
TEST(Transfer, ValueOrPlaceAThingIsMadeToTakeFollowsTheObject) {
    expectPolite({
        {"The program sets the value to zero.", "プログラムは値を0に設定します。"},
        {"The user copies the file to the disk.", "ユーザーはファイルをディスクにコピーします。"},
        {"The user writes the key to the disk.", "ユーザーはキーをディスクに書きます。"},
        {"The user copies the file from the window to the disk.",
         "ユーザーは、窓からディスクにファイルをコピーします。"},
        {"The user sends the file to the disk.", "ユーザーはディスクにファイルを送ります。"},
    });
}

// "use the window instead": what is done in place of another opens the predicate, before the
// object and the phrases (代わりに窓を開きます), wherever the instead is written.
TEST(Transfer, InsteadOpensThePredicate) {
    expectPolite({
        {"The user opens the window instead.", "ユーザーは代わりに窓を開きます。"},
        {"The user copies the file from the disk instead.",
         "ユーザーは代わりにディスクからファイルをコピーします。"},
        {"The user should instead be opening the window.",
         "ユーザーは代わりに窓を開いているべきです。"},
        {"The program copies the file and instead opens the window.",
         "プログラムはファイルをコピーし、代わりに窓を開きます。"},
    });
}

// A clause on a noun without its relative word: "the windows it opens" before a clause of
// time, and "programs you can copy to the disk" before an infinitive of what the act is for,
// still leave their object to the noun (…開く窓, …コピーできるプログラム).
TEST(Transfer, RelativeWithoutItsWordBeforeATimeOrAPurpose) {
    expectPolite({
        {"The user copies the windows it opens when the program stops.",
         "ユーザーは、プログラムが停止したときに開く窓をコピーします。"},
        {"The user opens the files you can copy to the disk to open the window.",
         "ユーザーは、ディスクに窓を開くためにコピーできるファイルを開きます。"},
    });
}

// "When ..., the program copies the file before ... so that ...": with a time said first
// already, a purpose after the time written after the clause is said first within that time
// (…ように、…前に…), not left as a fragment after the verb.
TEST(Transfer, PurposeAfterATimeWithAClauseSaidFirst) {
    expectPolite({
        {"When the window is open, the program copies the file before the user opens the disk "
         "so that the program stops.",
         "窓が開いている場合、プログラムは、プログラムが停止するように、ユーザーがディスクを開く前"
         "にファイルをコピーします。"},
    });
}

// "The file is copied when the user opens the window, or when the program stops.": after a
// comma, or and the same word again closing the sentence are a second case of the first
// (…とき、または…とき、…), not a second clause left as a fragment.
TEST(Transfer, SecondCaseAfterACommaAndOr) {
    expectPolite({
        {"The file is copied when the user opens the window, or when the program stops.",
         "ユーザーが窓を開くとき、またはプログラムが停止したとき、ファイルはコピーされます。"},
        {"The file is copied if the user opens the window, or if the program stops.",
         "ユーザーが窓を開く場合、またはプログラムが停止した場合は、ファイルはコピーされます。"},
    });
}

// "if the key is copied instead": a passive clause inside another closing on instead says it
// before its subject, as a main one does (代わりにキーがコピーされる場合).
TEST(Transfer, InsteadOfAPassiveInsideAnotherClause) {
    expectPolite({
        {"The program stops if the key is copied instead.",
         "代わりにキーがコピーされた場合、プログラムは停止します。"},
        {"The user opens the window when the key is copied instead.",
         "ユーザーは、代わりにキーがコピーされたときに窓を開きます。"},
    });
}

// "The files all contain the key": all, both or each between the subject and its verb is
// said of the subject, after it (ファイルすべて…), in a condition too; the clause is read whole.
TEST(Transfer, QuantifierBetweenTheSubjectAndItsVerb) {
    expectPolite({
        {"The files all contain the key.", "ファイルすべてにはキーが含まれています。"},
        {"The programs both remove the file.", "プログラム両方はファイルを削除します。"},
        {"If the programs all stop, the user removes the file.",
         "プログラムすべてが停止した場合、ユーザーはファイルを削除します。"},
    });
}

// "use the file if set, else the default": the phrase after else or otherwise, or before "if
// not", stands in for one of the clause's own when its condition fails; the verb is said again
// for it (…コピーし、そうでなければ…をコピーします), never left a bare noun.
TEST(Transfer, OtherChoiceAfterACondition) {
    expectPolite({
        {"The program copies the file if the window is open, else the key.",
         "窓が開いている場合、プログラムはファイルをコピーし、そうでなければキーをコピーします。"},
        {"The user copies the key to the disk if the window is open, the window otherwise.",
         "窓が開いている場合、ユーザーはキーをディスクにコピーし、そうでない場合は窓にコピーします。"},
        {"The user copies the key to the disk if the window is open, or to the window if not.",
         "窓が開いている場合、ユーザーはキーをディスクにコピーし、そうでない場合は窓にコピーします。"},
    });
}

// "since otherwise not all output might be flushed": since and because before otherwise give
// the reason the other case brings, said first (そうしないと…ので), and the not of all stays.
TEST(Transfer, ReasonInTheOtherCase) {
    expectPolite({
        {"The user copies the key, since otherwise not all files are copied.",
         "そうしないとすべてのファイルがコピーされるわけではないので、ユーザーはキーをコピーします。"},
        {"The user copies the key, since otherwise the program stops.",
         "そうしないとプログラムが停止するので、ユーザーはキーをコピーします。"},
        {"The user copies the key because otherwise the program stops.",
         "そうしないとプログラムが停止するため、ユーザーはキーをコピーします。"},
    });
}

// "Few programs use it", "Hardly any programs use it": a subject of few says that most of
// them do not (ほとんどの…ません), never that some of them do, in a condition too.
TEST(Transfer, FewAsTheSubject) {
    expectPolite({
        {"Few programs copy the file.", "ほとんどのプログラムはファイルをコピーしません。"},
        {"Few users open the window.", "ほとんどのユーザーは窓を開きません。"},
        {"Hardly any users open the window.", "ほとんどのユーザーは窓を開きません。"},
        {"If few programs stop, the user removes the file.",
         "ほとんどのプログラムが停止しない場合、ユーザーはファイルを削除します。"},
    });
}

// "copies few files", "has hardly any keys": an object of few denies the verb of almost all
// of them (ほとんど…ません, said before the verb), never that a little of them is acted on; in
// a condition and before a clause on the noun too.
TEST(Transfer, FewAsTheObject) {
    expectPolite({
        {"The program copies few files.", "プログラムはファイルをほとんどコピーしません。"},
        {"The user opens hardly any windows.", "ユーザーは窓をほとんど開きません。"},
        {"If the program copies few files, the user removes the key.",
         "プログラムがファイルをほとんどコピーしない場合、ユーザーはキーを削除します。"},
        {"The program copies few files that the user opens.",
         "プログラムはユーザーが開くファイルをほとんどコピーしません。"},
    });
}

// "does not prevent X from doing it" denies the keeping (…するのを防ぎません), and X may carry a
// clause of its own: "from doing" after it stays what the outer verb keeps X from doing.
TEST(Transfer, KeepingAThingWithAClauseFromAnAct) {
    expectPolite({
        {"The option does not prevent the program from editing the file.",
         "オプションはプログラムがファイルを編集するのを防ぎません。"},
        {"The option does not stop the user from copying the file.",
         "オプションはユーザーがファイルをコピーするのを防ぎません。"},
        {"The option prevents the user who opens the window from copying the file.",
         "オプションは窓を開くユーザーがファイルをコピーするのを防ぎます。"},
        {"The option prevents the program that removed the key from editing the file.",
         "オプションはキーを削除したプログラムがファイルを編集するのを防ぎます。"},
    });
}

// What this or that causes a thing to do comes about by way of it (これにより、プログラムが
// 停止します), with will too; a thing named as the cause stays the subject (…ようにします),
// and with a modal of chance so does this (…原因になることがあります).
TEST(Transfer, WhatThisCausesAThingToDo) {
    expectPolite({
        {"This causes the program to stop.", "これにより、プログラムが停止します。"},
        {"That causes the program to copy the file.",
         "これにより、プログラムがファイルをコピーします。"},
        {"This will cause the user to open the window.",
         "これにより、ユーザーが窓を開きます。"},
        {"The option causes the program to stop.",
         "オプションはプログラムが停止するようにします。"},
        {"This may cause the program to stop.",
         "これはプログラムが停止する原因になることがあります。"},
    });
}

// What a thing spares one from having to do is a need that goes away by way of it (これに
// より、ファイルをコピーする必要がなくなります), the one spared its subject; an act avoided
// without having to stays avoided, and a gerund of having to is a need (必要があること).
TEST(Transfer, ANeedAThingSpares) {
    expectPolite({
        {"This avoids having to copy the file.",
         "これにより、ファイルをコピーする必要がなくなります。"},
        {"The option avoids having to copy the file.",
         "オプションにより、ファイルをコピーする必要がなくなります。"},
        {"This prevents the user from having to copy the file.",
         "これにより、ユーザーがファイルをコピーする必要がなくなります。"},
        {"This avoids copying the file.", "これはファイルをコピーすることを避けます。"},
        {"This prevents the user from copying the file.",
         "これはユーザーがファイルをコピーするのを防ぎます。"},
        // (done without having to do it, with no need of it: 開く必要なく)
        {"The user can copy the file without having to open it.",
         "ユーザーは、開く必要なくファイルをコピーできます。"},
        {"The user can copy the file without opening it.",
         "ユーザーは開かずにファイルをコピーできます。"},
    });
}

// What a thing needs done to it is said actively, the thing its topic, past an aside between
// commas after it (…ファイルは、コピーする必要があります); people who need something done to
// them stay the passive's subject.
TEST(Transfer, WhatAThingWithAnAsideNeedsDone) {
    expectPolite({
        {"Some files, such as the keys, have to be copied.",
         "キーなどの一部のファイルはコピーする必要があります。"},
        {"The users, who open the window, need to be copied.",
         "窓を開くユーザーは、コピーされる必要があります。"},
    });
}

// "either" between a modal and be offers the two things the "or" joins (ファイルまたは窓),
// as it offers two verbs the "or" joins; no word of its own either way.
TEST(Transfer, EitherBetweenAModalAndBe) {
    expectPolite({
        {"The key can either be a file or a window.",
         "キーはファイルまたは窓のどちらかにすることができます。"},
        {"The key must either be copied or be small.",
         "キーはコピーされるか、小さくなければなりません。"},
    });
}

// "becomes more X": how far the thing goes is said before the state it comes to be in (より
// 遅くなる), with get and grow as with become.
TEST(Transfer, MoreOfAStateSomethingBecomes) {
    expectPolite({
        {"The file becomes more slow.", "ファイルはより遅くなります。"},
        {"The files get more empty.", "ファイルはより空になります。"},
    });
}

// A comma after please parts nothing: the request follows it as it would without one.
TEST(Transfer, CommaAfterPlease) {
    expectPolite({
        {"Please, copy the file.", "ファイルをコピーしてください。"},
        {"Please, open the window and copy the key.", "窓を開いて、キーをコピーしてください。"},
    });
}

// A second infinitive after ", then" or "and then" is the next step of the same to, its then
// said first within it (ファイルをコピーし、それから窓を開くこと), not words left unparsed.
TEST(Transfer, SecondInfinitiveAfterThen) {
    expectPolite({
        {"The goal is to copy the file, then to open the window.",
         "目的は、ファイルをコピーし、それから窓を開くことです。"},
        {"The goal is to copy the file and then to open the window.",
         "目的は、ファイルをコピーしてから窓を開くことです。"},
    });
}

// "Below" or "above" opening a sentence before its clause says where in the text the reader
// finds it (以下で, 上記で), with or without a comma.
TEST(Transfer, BelowOrAboveOpeningASentence) {
    expectPolite({
        {"Below you can see the window.", "以下で窓を見ることができます。"},
        {"Above, we copied the file.", "上記で、ファイルをコピーしました。"},
    });
}

// "Thanks to X." with nothing after the person thanks them alone (ユーザーに感謝します), a
// relative clause of theirs said before them.
TEST(Transfer, ThanksToSomeoneAlone) {
    expectPolite({
        {"Thanks to the user.", "ユーザーに感謝します。"},
        {"Thanks to the users who copied the file.", "ファイルをコピーしたユーザーに感謝します。"},
    });
}

// After a modal (and an either), a second "all" before be, when the subject opens with all,
// says nothing more than the subject's すべての.
TEST(Transfer, AllAgainAfterAModal) {
    expectPolite({
        {"All keys should all be small.", "すべてのキーは小さくあるべきです。"},
        {"All keys should be small.", "すべてのキーは小さくあるべきです。"},
        {"All keys must either all be small or be copied.",
         "すべてのキーは小さいか、コピーしなければなりません。"},
        {"All keys must either be small or be copied.",
         "すべてのキーは小さいか、コピーしなければなりません。"},
    });
}

// A when or if clause inside a reason whose verb has an infinitive ("causes the program to
// stop when ...") is said first within the reason, not lost.
TEST(Transfer, ConditionInsideAReasonThatCausesAnAct) {
    expectPolite({
        {"The file is removed because the option causes the program to stop when the window "
         "is opened.",
         "窓が開かれたとき、オプションがプログラムが停止するようにするため、ファイルは削除されます。"},
        {"The file is removed because the option causes the program to stop if the window is "
         "opened.",
         "窓が開かれた場合は、オプションがプログラムが停止するようにするため、ファイルが削除されます。"},
        {"The file is removed because the option allows the program to stop when the window is "
         "opened.",
         "窓が開かれたとき、オプションでプログラムが停止できるため、ファイルは削除されます。"},
    });
}

// An "even if" closing a reason whose verb has an infinitive is that reason's own, said first
// within it, not left after the main verb.
TEST(Transfer, EvenIfClosingAReasonThatCausesAnAct) {
    expectPolite({
        {"The file is removed, since the option causes the program to stop even if the window "
         "is opened.",
         "窓が開かれても、オプションがプログラムが停止するようにするので、ファイルは削除されます。"},
    });
}
