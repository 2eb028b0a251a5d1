/*
 * Pairs request.fields with a split by position, so a split needs at least as many entries as the
 * request has fields, and takes the wording of the goal from request.goal.
 */
#include "allocate/split_text.h"

#include "figures/figure_text.h"

std::string splitWords(const AllocateRequest& request, const Split& split) {
  std::string text;
  for (std::size_t i = 0; i < request.fields.size(); ++i) {
    if (i > 0) text += ", ";
    text += std::string(fieldName(request.fields[i])) + " +" + std::to_string(split[i]);
  }
  return text;
}

std::string goalText(const AllocateRequest& request, const std::optional<double>& goal) {
  const FigureKind kind = request.goal.kind;
  if (!goal) return kind == FigureKind::hitsToKill ? "never" : "not reached";
  // Tested before the kinds below, so a goal that counts as a chance reads as a percentage
  // whatever its kind.
  if (isChance(request.goal)) return percentText(*goal);
  if (kind == FigureKind::hitsFor) return formatted("%.0f", *goal);
  return formatted("%.2f", *goal);
}

std::string goalWords(const AllocateRequest& request) {
  std::string words = figureTitle(request.goal);
  if (needsEnemyHp(request.goal) && request.enemy.hitPoints) {
    words += " against " + hitPointsText(*request.enemy.hitPoints) + " hit points";
  }
  return words;
}
