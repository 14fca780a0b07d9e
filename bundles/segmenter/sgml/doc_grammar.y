%{
// The document instance grammar: classifies each piece of the page (start tag, end tag,
// character data, line end, reference, markup), gives it one position in the file and hands
// the pieces in order to the content manager, which builds the element tree at the end.
#include "doc_value.h"
#include "sgml_ctrl.h"

using namespace fendrel;

int zzlex(TOKEN_POS** value, void* scanner);
static void zzerror(CSgmlCtrl* ctrl, void* scanner, const char* message);

#define YYINITDEPTH 200
#define YYMAXDEPTH 10000
#define YYSTYPE_IS_TRIVIAL 1
#define YYMALLOC(n) fendrel::grammarStackAlloc(ctrl, n)
#define YYFREE(p) fendrel::grammarStackFree(ctrl, p)

namespace {

// A position spanning first to last, with a kind and, for tags, the name.
TOKEN_POS* span(CSgmlCtrl* ctrl, TOKEN_POS* first, TOKEN_POS* last, long kind, TOKEN_POS* name) {
    return create_pos(ctrl, first, last, kind, name ? name->value : 0);
}

TOKEN_POS* kindOf(TOKEN_POS* pos, long kind) {
    if (pos) pos->kind = kind;
    return pos;
}

}  // namespace
%}

%define api.pure full
%define api.prefix {zz}
%define api.value.type {fendrel::TOKEN_POS*}
%parse-param {fendrel::CSgmlCtrl* ctrl} {void* scanner}
%lex-param {void* scanner}

%token D_NAME 257 D_NUMTOKEN 259 D_NUMBER 260 D_MDC 262 D_STAGO 263 D_ETAGO 264 D_TAGC 265
%token D_EQ 270 D_NET 271 D_MS_END 282 D_USELINK 283 D_USEMAP 284 D_DEFAULT 285 D_EMPTY 286
%token D_INITIAL 287 D_RESTORE 288 D_WORD 289 D_NAME_GROUP 290 D_ENTREF 291 D_PEREF 292
%token D_CHARREF 293 D_DATA 294 D_LINE_END 295 D_COMMENT 297 D_OTHER_MARKUP 298
%token D_MS_INCLUDE 299 D_MS_IGNORE 300 D_ERROR 301

%%

document: content { make_elmtree(ctrl); } ;

content
    : %empty
    | content start_tag     { stack_pos_data(ctrl, $2); }
    | content end_tag       { stack_pos_data(ctrl, $2); }
    | content data          { stack_pos_data(ctrl, $2); }
    | content markup        { stack_pos_data(ctrl, $2); }
    ;

start_tag
    : D_STAGO name_group D_NAME attributes D_TAGC  { $$ = span(ctrl, $1, $5, kKindMarkup, nullptr); }
    | D_STAGO D_NAME attributes D_TAGC             { $$ = span(ctrl, $1, $4, kKindStartTag, $2); }
    | D_STAGO D_TAGC                               { $$ = span(ctrl, $1, $2, kKindMarkup, nullptr); }
    | D_STAGO D_NAME attributes D_NET              { $$ = span(ctrl, $1, $4, kKindStartTag, $2); }
    | D_STAGO error D_TAGC                         { $$ = nullptr; }
    | D_STAGO error D_NET                          { $$ = nullptr; }
    | D_STAGO name_group D_NAME error D_TAGC       { $$ = nullptr; }
    | D_STAGO D_NAME error D_TAGC                  { $$ = span(ctrl, $1, $4, kKindData, $2); }
    | D_STAGO D_NAME error D_NET                   { $$ = span(ctrl, $1, $4, kKindData, $2); }
    ;

end_tag
    : D_ETAGO name_group D_NAME D_TAGC    { $$ = span(ctrl, $1, $4, kKindMarkup, nullptr); }
    | D_ETAGO D_NAME D_TAGC               { $$ = span(ctrl, $1, $3, kKindEndTag, $2); }
    | D_ETAGO D_TAGC                      { $$ = span(ctrl, $1, $2, kKindMarkup, nullptr); }
    | D_NET                               { $$ = kindOf($1, kKindNullEnd); }
    | D_ETAGO error D_TAGC                { $$ = nullptr; }
    ;

data
    : D_DATA                { $$ = kindOf($1, kKindData); }
    | D_LINE_END            { $$ = kindOf($1, kKindLineEnd); }
    | D_ENTREF              { $$ = kindOf($1, kKindEntRef); }
    | D_CHARREF             { $$ = kindOf($1, kKindCharRef); }
    | marked_section
    ;

marked_section
    : D_MS_INCLUDE          { $$ = kindOf($1, kKindMarkup); }
    | D_MS_END              { $$ = kindOf($1, kKindMarkup); }
    | D_MS_IGNORE D_MS_END  { $$ = span(ctrl, $1, $2, kKindMarkup, nullptr); }
    ;

markup
    : usemap
    | uselink
    | D_COMMENT             { $$ = kindOf($1, kKindMarkup); }
    | D_OTHER_MARKUP        { $$ = kindOf($1, kKindMarkup); }
    ;

usemap
    : D_USEMAP map_name D_NAME D_MDC        { $$ = span(ctrl, $1, $4, kKindMarkup, nullptr); }
    | D_USEMAP map_name name_group D_MDC    { $$ = span(ctrl, $1, $4, kKindMarkup, nullptr); }
    | D_USEMAP map_name D_MDC               { $$ = span(ctrl, $1, $3, kKindMarkup, nullptr); }
    ;

map_name: D_NAME | D_EMPTY ;

uselink: D_USELINK link_name D_NAME D_MDC { $$ = span(ctrl, $1, $4, kKindMarkup, nullptr); } ;

link_name: link_set | D_EMPTY | D_RESTORE ;
link_set: D_NAME | D_INITIAL ;

attributes: %empty { $$ = nullptr; } | attributes attribute ;

attribute: D_NAME D_EQ attribute_value | attribute_value ;

attribute_value: D_DEFAULT | D_NAME | D_NUMBER | D_NUMTOKEN | D_WORD ;

name_group: D_NAME_GROUP ;

%%

static void zzerror(CSgmlCtrl* ctrl, void*, const char* message) {
    ctrl->syntax_error(message);
}
