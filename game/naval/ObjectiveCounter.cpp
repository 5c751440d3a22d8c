/*
 * Each frame Update works out how many objectives are done, compares that with the frame before,
 * announces progress through Notify and rewrites the count line. Taken shares the done objectives
 * out among the level's parts, and Fill and Update both read that sharing, so the count and the
 * notice agree on the current part. Where a training with steps is found, its steps replace
 * objectives in both the count and the notices.
 */
#include "game/naval/ObjectiveCounter.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/naval/EventManager.h"
#include "game/state/LevelManager.h"
#include "game/state/TrainingSteps.h"

NAVAL_REFLECT(ObjectiveCounter) {
  r.Field("noticePanel", &ObjectiveCounter::noticePanel)
      .Field("noticeText", &ObjectiveCounter::noticeText)
      .Field("doneSound", &ObjectiveCounter::doneSound)
      .Field("noticeSeconds", &ObjectiveCounter::noticeSeconds);
}

namespace {
int Total(const LevelManager& level) {
  const Level_Data* record = level.CurrentRecord();
  return record ? record->Objective : 0;
}
// Objectives counts down, so 5 in the record with 2 left means 3 done. The clamp holds the result
// in range when the counter drops below zero or exceeds the total.
int Done(const LevelManager& level) { return std::clamp(Total(level) - level.Objectives, 0, Total(level)); }
std::string OfCount(const std::string& name, int left, int all) {
  return name + " " + std::to_string(left) + "/" + std::to_string(all);
}
}  // namespace

void ObjectiveCounter::OnEnable() { EventManager::StartListening("EnemyKilled", {this, &ObjectiveCounter::OnEnemyKilled}); }
void ObjectiveCounter::OnDisable() {
  EventManager::StopListening("EnemyKilled", {this, &ObjectiveCounter::OnEnemyKilled});
}

std::vector<int> ObjectiveCounter::Taken(int done, int sunk) const {
  const LevelManager* level = LevelManager::Instance();
  const Level_Data* record = level ? level->CurrentRecord() : nullptr;
  std::vector<int> taken;
  if (!record) return taken;
  // Sinkings count only as far as objectives were really done; the rest of done came about some
  // other way. With done 3 and sunk 2 the pools are 2 and 1; with done 1 and sunk 2 they are 1 and
  // 0.
  int bySinking = std::min(sunk, done), byOther = done - bySinking;
  for (const ObjectivePart& part : record->ObjectiveParts) {
    // A reference, so each part drains the pool for the parts after it. Two sinking parts of 2 and
    // 3 with a pool of 4 take 2 and 2, which makes the order of parts in the record matter.
    int& pool = part.sunk ? bySinking : byOther;
    taken.push_back(std::min(pool, part.count));
    pool -= taken.back();
  }
  return taken;
}

ObjectiveCounter::Progress ObjectiveCounter::Fill(int done, int sunk) const {
  const std::vector<int> taken = Taken(done, sunk);
  // Empty means no level, no record or no parts. Past this line the level and its record exist, so
  // the next line can follow them unchecked.
  if (taken.empty()) return {};
  const auto& parts = LevelManager::Instance()->CurrentRecord()->ObjectiveParts;
  for (size_t i = 0; i < parts.size(); ++i)
    if (taken[i] < parts[i].count) return {static_cast<int>(i), parts[i].count - taken[i]};
  // With every part full, the last one is reported with 0 left, so the line still has a name to
  // show.
  return {static_cast<int>(parts.size()) - 1, 0};
}

void ObjectiveCounter::Steps(int& left, int& all) const {
  left = all = 0;
  // The search runs once and its outcome is kept, even when nothing was found.
  if (!lookedForTraining_) {
    // The training's steps are in its scene from the start; other levels have none.
    training_ = dynamic_cast<engine::Component*>(TrainingSteps::Find());
    lookedForTraining_ = true;
  }
  const auto* training = dynamic_cast<const TrainingSteps*>(training_.get());
  if (!training) return;
  all = training->StepCount();
  left = training->StepsLeft();
}

std::string ObjectiveCounter::CountText() const {
  const LevelManager* level = LevelManager::Instance();
  if (!level) return "";
  int stepsLeft = 0, steps = 0;
  Steps(stepsLeft, steps);
  if (steps > 0) return OfCount("STEPS", stepsLeft, steps);
  const Progress p = Fill(Done(*level), sunk_);
  if (p.part < 0) return OfCount("OBJECTIVES", std::max(level->Objectives, 0), Total(*level));
  const ObjectivePart& part = level->CurrentRecord()->ObjectiveParts[static_cast<size_t>(p.part)];
  return OfCount(part.name, p.left, part.count);
}

// An empty text still plays the sound but hides the panel; the callers pass it when nothing is
// left to do.
void ObjectiveCounter::Notify(const std::string& text) {
  if (engine::AudioSource* sound = doneSound.get()) sound->Play();
  if (engine::Text* line = noticeText.get()) line->text = text;
  if (engine::GameObject* panel = noticePanel.get()) panel->SetActive(!text.empty());
  noticeLeft_ = noticeSeconds;
}

void ObjectiveCounter::Update() {
  LevelManager* level = LevelManager::Instance();
  if (!level) return;
  const int done = Done(*level);
  int stepsLeft = 0, steps = 0;
  Steps(stepsLeft, steps);
  // A negative seenDone_ means there is no earlier frame to compare with, so the first pass only
  // records. Done is never negative, so this holds just once.
  if (seenDone_ >= 0 && !level->ended()) {
    if (steps > 0 && stepsLeft < seenStepsLeft_) {
      Notify(stepsLeft > 0 ? "STEP DONE - " + std::to_string(stepsLeft) + " TO GO" : "");
    } else if (steps == 0 && done > seenDone_) {
      // The notice of the part this objective fell in: the first whose count moved.
      const std::vector<int> before = Taken(seenDone_, seenSunk_), after = Taken(done, sunk_);
      const Level_Data* record = level->CurrentRecord();
      std::string text = "OBJECTIVE DONE";
      // If one frame moves several parts, only the first gives its notice. A part without a
      // notice, or a level without parts, keeps the general text.
      for (size_t i = 0; record && i < after.size() && i < before.size(); ++i)
        if (after[i] > before[i]) {
          if (!record->ObjectiveParts[i].notice.empty()) text = record->ObjectiveParts[i].notice;
          break;
        }
      const int left = std::max(level->Objectives, 0);
      Notify(left > 0 ? text + " - " + std::to_string(left) + " TO GO" : "");
    }
  }
  // Stored after the comparison and all together, since Taken needs the done and sunk counts of
  // the same frame.
  seenDone_ = done;
  seenSunk_ = sunk_;
  seenStepsLeft_ = stepsLeft;
  if (engine::Text* count = level->Game_Elements.objectivesText.get()) count->text = CountText();
  if (noticeLeft_ > 0) {
    noticeLeft_ -= engine::Time::deltaTime();
    if (noticeLeft_ <= 0)
      if (engine::GameObject* panel = noticePanel.get()) panel->SetActive(false);
  }
}
