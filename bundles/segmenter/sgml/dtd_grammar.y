%{
// The DTD grammar: reads a DTD file, or the prolog of a page, registers its entity and element
// declarations with the parse's managers, and in a prolog stops where the instance begins.
#include <cstring>

#include "dtd_value.h"
#include "sgml_ctrl.h"

using namespace fendrel;

int dtd_zzlex(DtdValue* value, void* scanner);
static void dtd_zzerror(CSgmlCtrl* ctrl, void* scanner, const char* message);

// Stacks of 200 entries, doubled up to 10,000; grown stacks are known to the parse, so that a
// scanner fault that unwinds the grammar frees them.
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000
#define YYSTYPE_IS_TRIVIAL 1
#define YYMALLOC(n) fendrel::grammarStackAlloc(ctrl, n)
#define YYFREE(p) fendrel::grammarStackFree(ctrl, p)

namespace {

SGML_GROUP* token(CSgmlCtrl* ctrl, long cls, long type, const void* content) {
    return create_SGML_GROUP(ctrl, cls, type, const_cast<void*>(content), 0, 0, 0, nullptr);
}

// A parenthesised group with its occurrence indicator: a chain of several members is wrapped in
// a group token that carries it; a single member carries it itself.
SGML_GROUP* withOccurrence(CSgmlCtrl* ctrl, SGML_GROUP* chain, char occurrence) {
    if (!chain) return nullptr;
    if (chain->next) {
        return create_SGML_GROUP(ctrl, 1, kGrpGroup, chain, 0, 0, occurrence, nullptr);
    }
    chain->occurrence = occurrence;
    return chain;
}

SGML_ENT_TEXT* entText(CSgmlCtrl* ctrl, long type, const char* text) {
    return create_SGML_ENT_TEXT(ctrl, type, text);
}

long* declaredCode(CSgmlCtrl* ctrl, long code) {
    if (!ctrl->building()) return nullptr;
    long* p = static_cast<long*>(ctrl->arena.allocate(sizeof(long), kPoolDtd));
    if (p) *p = code;
    return p;
}

}  // namespace
%}

%define api.pure full
%define api.prefix {dtd_zz}
%define api.value.type {fendrel::DtdValue}
%parse-param {fendrel::CSgmlCtrl* ctrl} {void* scanner}
%lex-param {void* scanner}
%expect 0

%token T_NAME 257 T_NUMTOKEN 259 T_NUMBER 260 T_MDC 262 T_DSO 266 T_DSC 267
%token T_GRPO 268 T_GRPC 269 T_EQ 270 T_AND 272 T_OR 273 T_PLUS 274 T_MINUS 275 T_SEQ 276
%token T_OPT 277 T_REP 278 T_DTGO 279 T_DTGC 280 T_LITA 283 T_LIT 284 T_PERO_BLANK 286
%token K_ANY 289 K_ATTLIST 290 K_CDATA 291 K_EMPTY 292 K_ENDTAG 293 K_ENTITIES 294
%token K_ENTITY 295 K_ID 296 K_IDLINK 297 K_IDREF 298 K_IDREFS 299 K_IGNORE 300
%token K_INCLUDE 301 K_LINK 302 K_LINKTYPE 303 K_MD 304 K_MS 305 K_NAME 306 K_NAMES 307
%token K_NDATA 308 K_NMTOKEN 309 K_NMTOKENS 310 K_NOTATION 311 K_NUMBER 312 K_NUMBERS 313
%token K_NUTOKEN 314 K_NUTOKENS 315 K_O 316 K_PI 317 K_PUBLIC 318 K_RCDATA 319 K_SDATA 320
%token K_SHORTREF 321 K_SHORTTAG 322 K_SIMPLE 323 K_STARTTAG 324 K_SUBDOC 325 K_SYSTEM 326
%token K_TEMP 327 K_USELINK 328
%token R_CONREF 329 R_CURRENT 330 R_DEFAULT 331 R_EMPTY 332 R_FIXED 333 R_IMPLIED 334
%token R_INITIAL 335 R_NOTATION 336 R_PCDATA 337 R_POSTLINK 338 R_REQUIRED 339
%token R_RESTORE 340 R_SIMPLE 341 R_USELINK 342
%token M_ATTLIST 343 M_DOCTYPE 344 M_ELEMENT 345 M_ENTITY 346 M_IDLINK 347 M_LINK 348
%token M_LINKTYPE 349 M_NOTATION 350 M_SHORTREF 351 M_USELINK 352 M_USEMAP 353
%token T_MIN_BOTH 354 T_MIN_START 355 T_MIN_END 356 T_MIN_NEITHER 357
%token T_GRPC_OPT 358 T_GRPC_PLUS 359 T_GRPC_REP 360 T_LITTEXT 361 T_PEREF 363 T_OTHER 370

%%

start: prolog ;

prolog
    : body                  { ctrl->doc_pos = -1; }
    | body T_OTHER          { ctrl->doc_pos = $2.tok.offset; YYACCEPT; }
    ;

body: doctype_decl | declarations ;

doctype_decl
    : M_DOCTYPE name external_id T_DSO declarations T_DSC T_MDC { set_doctype(ctrl, $2.str, $3.str); }
    | M_DOCTYPE name external_id T_MDC                          { set_doctype(ctrl, $2.str, $3.str); }
    | M_DOCTYPE name T_DSO declarations T_DSC T_MDC             { set_doctype(ctrl, $2.str, nullptr); }
    | M_DOCTYPE name T_MDC                                      { set_doctype(ctrl, $2.str, nullptr); }
    ;

declarations
    : %empty
    | declarations entity_decl
    | declarations element_decl
    | declarations attlist_decl
    | declarations notation_decl
    | declarations shortref_decl
    | declarations usemap_decl
    | declarations T_PEREF
    ;

entity_decl
    : M_ENTITY T_PERO_BLANK name entity_text T_MDC { register_SGML_ENTITY(ctrl, kEntParameter, $3.str, $4.ent); }
    | M_ENTITY name entity_text T_MDC              { register_SGML_ENTITY(ctrl, kEntGeneral, $2.str, $3.ent); }
    | M_ENTITY R_DEFAULT entity_text T_MDC
    | M_ENTITY error T_MDC
    ;

entity_text
    : literal                   { $$.ent = entText(ctrl, kEntInternal, $1.str); }
    | K_CDATA literal           { $$.ent = entText(ctrl, kEntCdata, $2.str); }
    | K_SDATA literal           { $$.ent = entText(ctrl, kEntSdata, $2.str); }
    | K_PI literal              { $$.ent = entText(ctrl, kEntPi, $2.str); }
    | K_STARTTAG literal        { $$.ent = entText(ctrl, kEntStartTag, $2.str); }
    | K_ENDTAG literal          { $$.ent = entText(ctrl, kEntEndTag, $2.str); }
    | K_MS literal              { $$.ent = entText(ctrl, kEntMs, $2.str); }
    | K_MD literal              { $$.ent = entText(ctrl, kEntMd, $2.str); }
    | external_id entity_type   { $$.ent = entText(ctrl, kEntExternal, $1.str); }
    | external_id               { $$.ent = entText(ctrl, kEntExternal, $1.str); }
    ;

entity_type
    : K_SUBDOC
    | notation_kind name T_DSO data_attributes T_DSC
    | notation_kind name
    ;

notation_kind: K_CDATA | K_NDATA | K_SDATA ;

data_attributes: %empty | data_attributes data_attribute ;

data_attribute: name T_EQ attribute_value | attribute_value ;

attribute_value: R_DEFAULT | name | number | T_NUMTOKEN | attribute_literal ;

external_id
    : K_SYSTEM literal          { $$.str = create_str(ctrl, $2.str); }
    | K_SYSTEM                  { $$.str = nullptr; }
    | K_PUBLIC literal literal  { $$.str = create_str(ctrl, $3.str); }
    | K_PUBLIC literal          { $$.str = nullptr; }
    ;

element_decl
    : M_ELEMENT element_types minimization declared_content T_MDC
        { register_SGML_ELEMENT(ctrl, $2.grp, $3.num, kElmDeclared, declaredCode(ctrl, $4.num)); }
    | M_ELEMENT element_types minimization content_model T_MDC
        { register_SGML_ELEMENT(ctrl, $2.grp, $3.num, kElmModel, $4.grp); }
    ;

element_types
    : name                  { $$.grp = token(ctrl, 0, kGrpName, $1.str); }
    | name_group
    | name number           { $$.grp = token(ctrl, 0, kGrpName, $1.str); if ($$.grp) $$.grp->rank = std::atol($2.str); }
    | name_group number     { $$.grp = $1.grp; if ($$.grp) $$.grp->rank = std::atol($2.str); }
    | K_LINK                { $$.grp = token(ctrl, 0, kGrpName, register_name(ctrl, "LINK")); }
    ;

minimization
    : %empty            { $$.num = 0; }
    | T_MIN_BOTH        { $$.num = 1; }
    | T_MIN_START       { $$.num = 2; }
    | T_MIN_END         { $$.num = 3; }
    | T_MIN_NEITHER     { $$.num = 4; }
    ;

declared_content
    : K_CDATA           { $$.num = kConCdata; }
    | K_RCDATA          { $$.num = kConRcdata; }
    | K_EMPTY           { $$.num = kConEmpty; }
    ;

content_model
    : model_group exceptions    { $$.grp = create_SGML_GROUP(ctrl, 1, kGrpGroup, $1.grp, 0, 0, 0, $2.exc); }
    | model_group
    | K_ANY exceptions          { $$.grp = create_SGML_GROUP(ctrl, 1, kGrpKeyword, create_str(ctrl, "ANY"), 0, 0, 0, $2.exc); }
    | K_ANY                     { $$.grp = token(ctrl, 1, kGrpKeyword, create_str(ctrl, "ANY")); }
    | T_PEREF exceptions        { $$.grp = create_SGML_GROUP(ctrl, 1, kGrpReference, create_str(ctrl, $1.tok.text), 0, 0, 0, $2.exc); }
    | T_PEREF                   { $$.grp = token(ctrl, 1, kGrpReference, create_str(ctrl, $1.tok.text)); }
    ;

model_group
    : T_GRPO content_tokens T_GRPC          { $$.grp = $2.grp; }
    | T_GRPO content_tokens T_GRPC_OPT      { $$.grp = withOccurrence(ctrl, $2.grp, '?'); }
    | T_GRPO content_tokens T_GRPC_PLUS     { $$.grp = withOccurrence(ctrl, $2.grp, '+'); }
    | T_GRPO content_tokens T_GRPC_REP      { $$.grp = withOccurrence(ctrl, $2.grp, '*'); }
    ;

content_tokens
    : content_token
    | content_tokens connector content_token    { $$.grp = chain_SGML_GROUP($1.grp, static_cast<char>($2.num), $3.grp); }
    ;

content_token
    : R_PCDATA              { $$.grp = token(ctrl, 1, kGrpKeyword, create_str(ctrl, "#PCDATA")); }
    | name                  { $$.grp = token(ctrl, 1, kGrpName, $1.str); }
    | name occurrence       { $$.grp = token(ctrl, 1, kGrpName, $1.str); if ($$.grp) $$.grp->occurrence = static_cast<char>($2.num); }
    | T_PEREF               { $$.grp = token(ctrl, 1, kGrpReference, create_str(ctrl, $1.tok.text)); }
    | model_group           { $$.grp = token(ctrl, 1, kGrpGroup, $1.grp); }
    | data_tag_group
    ;

data_tag_group
    : T_DTGO name T_SEQ data_tag_pattern T_DTGC occurrence
        { $$.grp = token(ctrl, 1, kGrpDataTag, nullptr); if ($$.grp) $$.grp->occurrence = static_cast<char>($6.num); }
    | T_DTGO name T_SEQ data_tag_pattern T_DTGC
        { $$.grp = token(ctrl, 1, kGrpDataTag, nullptr); }
    ;

data_tag_pattern
    : template_group T_SEQ template     { $$.grp = chain_SGML_GROUP($1.grp, ',', $3.grp); }
    | template T_SEQ template           { $$.grp = chain_SGML_GROUP($1.grp, ',', $3.grp); }
    | template_group
    | template
    ;

template_group: T_GRPO templates T_GRPC { $$.grp = $2.grp; } ;

templates
    : template
    | templates T_OR template   { $$.grp = chain_SGML_GROUP($1.grp, '|', $3.grp); }
    ;

template: literal { $$.grp = token(ctrl, 1, kGrpLiteral, $1.str); } ;

exceptions
    : exclusions inclusions     { $$.exc = create_SGML_GRP_EXCEPT(ctrl, $1.grp, $2.grp); }
    | exclusions                { $$.exc = create_SGML_GRP_EXCEPT(ctrl, $1.grp, nullptr); }
    | inclusions                { $$.exc = create_SGML_GRP_EXCEPT(ctrl, nullptr, $1.grp); }
    ;

exclusions: T_MINUS name_group { $$.grp = $2.grp; } ;
inclusions: T_PLUS name_group { $$.grp = $2.grp; } ;

name_group: T_GRPO name_group_tokens T_GRPC { $$.grp = $2.grp; } ;

name_group_tokens
    : name_group_token
    | name_group_tokens connector name_group_token  { $$.grp = chain_SGML_GROUP($1.grp, static_cast<char>($2.num), $3.grp); }
    ;

name_group_token
    : name          { $$.grp = token(ctrl, 0, kGrpName, $1.str); }
    | T_PEREF       { $$.grp = token(ctrl, 0, kGrpReference, create_str(ctrl, $1.tok.text)); }
    | name_group    { $$.grp = token(ctrl, 0, kGrpGroup, $1.grp); }
    | number        { $$.grp = token(ctrl, 0, kGrpName, $1.str); }
    ;

connector
    : T_AND     { $$.num = '&'; }
    | T_OR      { $$.num = '|'; }
    | T_SEQ     { $$.num = ','; }
    ;

occurrence
    : T_OPT     { $$.num = '?'; }
    | T_PLUS    { $$.num = '+'; }
    | T_REP     { $$.num = '*'; }
    ;

attlist_decl
    : M_ATTLIST attribute_tokens T_MDC
    | M_ATTLIST error T_MDC
    ;

attribute_tokens: attribute_token | attribute_tokens attribute_token ;

attribute_token
    : name | number | T_NUMTOKEN | attribute_literal | name_group | T_PEREF | T_EQ | K_LINK
    | K_CDATA | K_ENTITY | K_ENTITIES | K_ID | K_IDREF | K_IDREFS | K_NAME | K_NAMES
    | K_NMTOKEN | K_NMTOKENS | K_NUMBER | K_NUMBERS | K_NUTOKEN | K_NUTOKENS | K_NOTATION
    | R_FIXED | R_DEFAULT | R_REQUIRED | R_CURRENT | R_CONREF | R_IMPLIED | R_NOTATION
    ;

notation_decl
    : M_NOTATION name external_id T_MDC
    | M_NOTATION error T_MDC
    ;

shortref_decl
    : M_SHORTREF name pairs T_MDC
    | M_SHORTREF error T_MDC
    ;

pairs: literal name | pairs literal name ;

usemap_decl
    : M_USEMAP map name T_MDC
    | M_USEMAP map name_group T_MDC
    | M_USEMAP map T_MDC
    | M_USEMAP map T_PEREF T_MDC
    | M_USEMAP error T_MDC
    ;

map: name | R_EMPTY | T_PEREF ;

name: T_NAME { $$.str = const_cast<char*>(register_name(ctrl, $1.tok.text)); } ;

number: T_NUMBER { $$.str = const_cast<char*>($1.tok.text); } ;

literal
    : T_LITA pieces T_LITA  { $$.str = lit_expand(ctrl, $2.lit); }
    | T_LIT pieces T_LIT    { $$.str = lit_expand(ctrl, $2.lit); }
    ;

attribute_literal
    : T_LITA pieces T_LITA  { $$.str = nullptr; }
    | T_LIT pieces T_LIT    { $$.str = nullptr; }
    ;

pieces
    : %empty                { $$.lit = nullptr; }
    | pieces T_LITTEXT      { $$.lit = chain_SGML_LITSTR($1.lit, create_SGML_LITSTR(ctrl, 0, $2.tok.text)); }
    | pieces T_PEREF        { $$.lit = chain_SGML_LITSTR($1.lit, create_SGML_LITSTR(ctrl, 1, $2.tok.text)); }
    ;

%%

static void dtd_zzerror(CSgmlCtrl* ctrl, void*, const char* message) {
    ctrl->syntax_error(message);
}

namespace fendrel {

int dtd_zzparse(CSgmlCtrl* ctrl, void* scanner) { return ::dtd_zzparse(ctrl, scanner); }

}  // namespace fendrel
