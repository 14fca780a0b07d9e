#pragma once
// English morphology for generation: verb forms (irregular ones from the table, regular ones
// by the spelling rules), plurals, articles, numbers in the set style.

#include <string>

#include "translate.h"

namespace wb::engine::je::english {

enum class VerbForm { Base, Past, PastParticiple, Third, Ing };
// A form of a verb or verb phrase (its first word inflects).
std::string verbForm(const std::string& verb, VerbForm form, const IrregularForms& irregular);
std::string plural(const std::string& noun);
// "a" or "an" for the word that follows.
std::string indefinite(const std::string& next);
// A number in words ("twenty-one"); numbers from 0 to 999,999,999.
std::string spell(long long n);
std::string number(long long n, NumberStyle style);

}  // namespace wb::engine::je::english
