/*
 * Turns balancing results from the engine (failure codes, diagnoses, failure explanations,
 * completion outcomes, masses and redox analyses) into UTF-8 sentences in Chinese or English. Each
 * function either takes a fixed message from the table through Say or fills a template's %n
 * placeholders through Fill. On the way it converts formulas, terms and balanced equations held in
 * code page 936 with Cp936ToUtf8. Names are joined with JoinedNames and clauses with the
 * kJoinClauses text, so the separators follow the language. DiagnosisMessage feeds ExplainMessage
 * and CompletionAdviceMessage, and RedoxColumn supplies RedoxJson's error text; no state is kept
 * between calls.
 */
#include "messages/BalanceMessages.h"

#include "messages/MessageTable.h"
#include "text/Cp936.h"

namespace tavro {
namespace {

using M = MessageId;

// Expects text that is already UTF-8, so every caller converts code page 936 text before quoting
// it.
std::string Quoted(std::string_view utf8, Language language) {
  return Fill(M::kQuoted, language, {utf8});
}

// Words the diagnosis's reason alone; DiagnosisMessage adds the bond note in front. Within each
// reason the checks run from the most specific field down to a general sentence.
std::string Diagnosed(const Diagnosis& d, Language language) {
  switch (d.reason) {
    case FailureReason::kBalanced:
      return std::string(Say(M::kCanBalance, language));
    case FailureReason::kFormat:
      // A missing equals sign is reported ahead of any blank term. An empty blankTerm selects the
      // kEmptyTerm sentence; otherwise the term's text is named in kBlankTerm.
      if (d.noEquals) return std::string(Say(M::kMissingEquals, language));
      if (d.blankTerm.empty()) return std::string(Say(M::kEmptyTerm, language));
      return Fill(M::kBlankTerm, language, {Cp936ToUtf8(d.blankTerm)});
    // A side's clause is written only when that side has elements of its own. With both sides
    // present they are joined by the clause separator, and with neither the result is empty.
    case FailureReason::kElementsDiffer: {
      std::string out;
      if (!d.onlyLeft.empty())
        out += Fill(M::kOnlyLeft, language, {JoinedNames(d.onlyLeft, language)});
      if (!d.onlyRight.empty()) {
        if (!out.empty()) out += Say(M::kJoinClauses, language);
        out += Fill(M::kOnlyRight, language, {JoinedNames(d.onlyRight, language)});
      }
      return out;
    }
    case FailureReason::kNoSolution:
      // An unmet charge is reported before an unmet element. The plain no-positive-balance
      // sentence is used only when neither was recorded.
      if (d.unmetCharge) return std::string(Say(M::kChargeUnmet, language));
      if (!d.unmetElement.empty()) return Fill(M::kElementUnmet, language, {d.unmetElement});
      return std::string(Say(M::kNoPositiveBalance, language));
    // Fills four placeholders: the quoted repeated terms, the number of balances, a note when not
    // every balance is listed, and the listed balances joined as clauses. A balanceCount of 1
    // selects the smallest-balance template, and any other count selects the several-balances
    // template.
    case FailureReason::kSeveralSolutions: {
      std::vector<std::string> repeated;
      for (const std::string& term : d.repeatedTerms)
        repeated.push_back(Quoted(Cp936ToUtf8(term), language));
      const std::string repeatedText =
          repeated.empty() ? std::string()
                           : Fill(M::kRepeatedTerms, language, {JoinedNames(repeated, language)});
      // The note appears only when the list is shorter than the count. For example, 3 balances
      // listed out of 5 fills it with "3"; when all 5 are listed the placeholder receives an empty
      // string.
      const std::string someListed =
          d.balances.size() < d.balanceCount
              ? Fill(M::kSomeListed, language, {std::to_string(d.balances.size())})
              : std::string();
      std::string balances;
      for (const std::string& balance : d.balances) {
        if (!balances.empty()) balances += Say(M::kJoinClauses, language);
        balances += Cp936ToUtf8(balance);
      }
      return Fill(d.balanceCount == 1 ? M::kOneSmallestBalance : M::kSeveralBalances, language,
                  {repeatedText, std::to_string(d.balanceCount), someListed, balances});
    }
    case FailureReason::kTooLarge:
      // A freedom of 2 or more is named in the too-many-balances sentence; below that the generic
      // too-large sentence is used.
      if (d.freedom >= 2) return Fill(M::kTooManyBalances, language, {std::to_string(d.freedom)});
      return std::string(Say(M::kTooLargeToAnalyse, language));
  }
  // Reached only for a reason value the switch does not name, and gives an empty string.
  return {};
}

// Every index in `which` must be less than side.size(), because side[i] is read directly.
std::string SpeciesList(const std::vector<RedoxSpecies>& side,
                        const std::vector<std::size_t>& which, Language language) {
  std::vector<std::string> names;
  for (std::size_t i : which) names.push_back(Cp936ToUtf8(side[i].formula));
  return JoinedNames(names, language);
}

}  // namespace

std::string_view BalanceMessage(BalanceCode code, Language language) {
  switch (code) {
    case BalanceCode::kElementsDiffer:
      return Say(M::kElementsDiffer, language);
    case BalanceCode::kNoEquals:
      return Say(M::kNoEquals, language);
    default:
      return Say(M::kCannotBalance, language);
  }
}

// When the equation's bond is taken for the equals sign, that sentence comes first and the reason
// follows after the clause separator. An empty reason leaves the bond sentence on its own.
std::string DiagnosisMessage(const Diagnosis& d, Language language) {
  std::string reason = Diagnosed(d, language);
  if (!d.bondSplitsSides) return reason;
  std::string out(Say(M::kBondTakenForEquals, language));
  if (!reason.empty()) out += std::string(Say(M::kJoinClauses, language)) + reason;
  return out;
}

// kNeutral, and any value the switch does not name, both give the neutral word.
std::string_view MediumWord(Medium medium, Language language) {
  switch (medium) {
    case Medium::kAcidic:
      return Say(M::kAcidic, language);
    case Medium::kAlkaline:
      return Say(M::kAlkaline, language);
    case Medium::kNeutral:
      break;
  }
  return Say(M::kNeutral, language);
}

// The separator is added only when both parts have text, so one empty part never leaves a stray
// joiner.
std::string ExplanationMessage::StatusText() const {
  if (completion.empty()) return diagnosis;
  if (diagnosis.empty()) return completion;
  return diagnosis + std::string(Say(M::kJoinClauses, language)) + completion;
}

// The diagnosis is always filled in. The completion stays empty unless some medium completed the
// equation; other media that also complete it are then appended through kAlsoCompletesIn.
ExplanationMessage ExplainMessage(const FailureExplanation& explanation, Language language) {
  ExplanationMessage message;
  message.language = language;
  message.diagnosis = DiagnosisMessage(explanation.diagnosis, language);
  if (!explanation.completedIn) return message;
  message.completion =
      Fill(M::kCompletesIn, language,
           {MediumWord(*explanation.completedIn, language), Cp936ToUtf8(explanation.completion)});
  if (!explanation.alsoIn.empty()) {
    std::vector<std::string> others;
    for (Medium medium : explanation.alsoIn) others.emplace_back(MediumWord(medium, language));
    message.completion += Fill(M::kAlsoCompletesIn, language, {JoinedNames(others, language)});
  }
  return message;
}

// kCompleted gives an empty string, so callers can treat empty as "nothing to report".
std::string CompletionRefusal(Medium medium, CompletionCode code, Language language) {
  switch (code) {
    case CompletionCode::kCompleted:
      return {};
    case CompletionCode::kNoCompletion:
      return Fill(M::kNoCompletion, language, {MediumWord(medium, language)});
    case CompletionCode::kSeveralCompletions:
      return Fill(M::kSeveralCompletions, language, {MediumWord(medium, language)});
    case CompletionCode::kFormat:
      return std::string(Say(M::kCompletionFormat, language));
    case CompletionCode::kTooLarge:
      return std::string(Say(M::kCompletionTooLarge, language));
  }
  return {};
}

// The equation's own several balances take precedence over any refusal. When ownBalances is set,
// its diagnosis is wrapped in kOwnBalances, and the medium and code are not consulted.
std::string CompletionAdviceMessage(const CompletionAdvice& advice, Language language) {
  if (advice.ownBalances)
    return Fill(M::kOwnBalances, language, {DiagnosisMessage(*advice.ownBalances, language)});
  return CompletionRefusal(advice.medium, advice.code, language);
}

// A single word uses the singular template and two or more use the plural one. Each word is
// converted from code page 936 before it is quoted.
std::string UnknownWordsMessage(const std::vector<std::string>& words, Language language) {
  if (words.empty()) return {};
  std::vector<std::string> quoted;
  for (const std::string& word : words) quoted.push_back(Quoted(Cp936ToUtf8(word), language));
  return Fill(words.size() == 1 ? M::kUnknownWord : M::kUnknownWords, language,
              {JoinedNames(quoted, language)});
}

std::string ExpansionTooLongMessage(std::size_t megabytes, Language language) {
  return Fill(M::kExpansionTooLong, language, {std::to_string(megabytes)});
}

// Lays out the left side, a newline, "= " and the right side, then a newline and the totals
// sentence. A last line naming the species without an atomic weight is added only when there are
// any. A coefficient of 1 is left out, while 2 is printed as "2" before the term.
std::string MassesMessage(const EquationMasses& masses, Language language) {
  auto side = [](const std::vector<SpeciesMass>& species) {
    std::string out;
    for (const SpeciesMass& s : species) {
      if (!out.empty()) out += " + ";
      if (s.coefficient != 1) out += s.coefficient.get_str();
      out += Cp936ToUtf8(s.term);
      out += ' ';
      // The mass in the balanced amounts: grams for as many moles as the
      // coefficient says, not a molar mass.
      out += s.Mass() ? MassText(*s.Mass()) + " g" : "?";
    }
    return out;
  };
  // An absent total prints as "?" in place of a mass.
  auto total = [](const std::optional<mpq_class>& t) {
    return t ? MassText(*t) + " g" : std::string("?");
  };
  std::string out =
      side(masses.left) + "\n= " + side(masses.right) + "\n" +
      Fill(M::kSideTotals, language, {total(masses.leftTotal), total(masses.rightTotal)});
  if (!masses.unknown.empty())
    out += "\n" + Fill(M::kNoAtomicWeight, language, {JoinedNames(masses.unknown, language)});
  return out;
}

// Every code except kRedox returns one sentence; only three of those use the converted refused
// term. kRedox goes on to list each transferred change.
std::string RedoxColumn(const RedoxAnalysis& analysis, Language language) {
  const std::string refused = Cp936ToUtf8(analysis.refused);
  switch (analysis.code) {
    case RedoxCode::kNotRedox:
      return std::string(Say(M::kNotRedox, language));
    case RedoxCode::kUndetermined:
      return Fill(M::kStatesUndetermined, language, {refused});
    case RedoxCode::kNotElement:
      return Fill(M::kNotAnElement, language, {refused, analysis.symbol});
    case RedoxCode::kFractional:
      return Fill(M::kFractionalStates, language, {refused});
    case RedoxCode::kElectronsDiffer:
      return std::string(Say(M::kElectronsDiffer, language));
    case RedoxCode::kNotBalanced:
      return std::string(Say(M::kRedoxNotBalanced, language));
    case RedoxCode::kRedox:
      break;
  }
  std::string out;
  // Each transferred change becomes one loses or gains clause, giving the element, the printed
  // from and to states and the electron count.
  for (const StateChange& c : TransferredChanges(analysis)) {
    if (!out.empty()) out += Say(M::kJoinClauses, language);
    out += Fill(c.oxidation ? M::kLoses : M::kGains, language,
                {c.element, PrintedState(c.fromState), PrintedState(c.toState),
                 ElectronsText(c.electrons)});
  }
  if (!analysis.oxidants.empty())
    out += std::string(Say(M::kJoinClauses, language)) +
           Fill(M::kOxidizingAgent, language,
                {SpeciesList(analysis.left, analysis.oxidants, language)});
  // After an oxidant clause the reductant clause is joined with kJoinAlso; when no oxidant was
  // listed it is joined with the plain clause separator.
  if (!analysis.reductants.empty())
    out += std::string(Say(analysis.oxidants.empty() ? M::kJoinClauses : M::kJoinAlso, language)) +
           Fill(M::kReducingAgent, language,
                {SpeciesList(analysis.left, analysis.reductants, language)});
  return out;
}

// Builds the JSON by concatenating strings. Each text passes through `quote` and the electron
// count through `integer`, so escaping and number form are left to the caller's functions.
std::string RedoxJson(const RedoxAnalysis& analysis, std::string (*quote)(std::string_view),
                      std::string (*integer)(std::string_view)) {
  if (analysis.code == RedoxCode::kNotRedox) return "null";
  // A refusal always carries RedoxColumn's Chinese sentence, whatever language the caller uses
  // elsewhere.
  if (analysis.code != RedoxCode::kRedox)
    return "{\"error\":" + quote(RedoxColumn(analysis, Language::kChinese)) + "}";
  auto list = [&](const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ",") + quote(item);
    return "[" + out + "]";
  };
  auto species = [&](const std::vector<RedoxSpecies>& side, const std::vector<std::size_t>& which) {
    std::vector<std::string> items;
    for (std::size_t i : which) items.push_back(Cp936ToUtf8(side[i].formula));
    return list(items);
  };
  std::string states;
  // Writes one object per species, left side first and then right side, so the array lines up with
  // the terms in that order. A species with no elements gives {}.
  for (const std::vector<RedoxSpecies>* side : {&analysis.left, &analysis.right})
    for (const RedoxSpecies& s : *side) {
      std::string object;
      for (const ElementState& e : s.states.elements)
        object += (object.empty() ? "" : ",") + quote(e.element) + ":" + quote(ShownState(e));
      states += (states.empty() ? "{" : ",{") + object + "}";
    }
  std::vector<std::string> half;
  // The oxidation half-equation goes first, then the reduction one; without halves the array stays
  // [].
  if (analysis.halves) {
    half.push_back(Cp936ToUtf8(analysis.halves->oxidation.balanced.BalancedText));
    half.push_back(Cp936ToUtf8(analysis.halves->reduction.balanced.BalancedText));
  }
  return "{\"states\":[" + states + "],\"electrons\":" + integer(analysis.electrons.get_str()) +
         ",\"oxidants\":" + species(analysis.left, analysis.oxidants) +
         ",\"reductants\":" + species(analysis.left, analysis.reductants) +
         ",\"oxidized\":" + list(analysis.oxidized) + ",\"reduced\":" + list(analysis.reduced) +
         ",\"half\":" + list(half) + "}";
}

}  // namespace tavro
