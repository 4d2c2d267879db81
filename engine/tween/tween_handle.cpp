/*
 * Forwards handle calls to the TweenRunner that made the tween or sequence. A handle holds three
 * numbers and no pointer: the runner is looked up by id on each call, and the runner then checks
 * index and generation. Without a runner, setters do nothing but still return the handle, so a
 * chain carries on, and queries answer false or zero.
 */
#include "engine/tween/tween_handle.hpp"

#include "engine/tween/tween_runner.hpp"

namespace Engine {

// Id 0 marks a default-made handle. The lookup can also return null for a runner that has been
// destroyed, so callers must test the result.
TweenRunner* TweenHandle::Runner() const {
  return runner_ ? TweenRunner::FromId(runner_) : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (TweenRunner* r = Runner()) r->SetEase(*this, ease);
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (TweenRunner* r = Runner()) r->SetLoops(*this, loops, type);
  return *this;
}

TweenHandle& TweenHandle::SetClock(TweenClock clock) {
  if (TweenRunner* r = Runner()) r->SetClock(*this, clock);
  return *this;
}

// Without a runner, `fn` is simply dropped along with whatever it captured.
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
  if (TweenRunner* r = Runner()) r->SetOnComplete(*this, std::move(fn));
  return *this;
}

void TweenHandle::Kill() {
  if (TweenRunner* r = Runner()) r->Kill(*this);
}

void TweenHandle::Pause() {
  if (TweenRunner* r = Runner()) r->SetPaused(*this, true);
}

// Only clears the pause flag; a finished or killed tween is not started again.
void TweenHandle::Play() {
  if (TweenRunner* r = Runner()) r->SetPaused(*this, false);
}

bool TweenHandle::IsActive() const {
  TweenRunner* r = Runner();
  return r && r->IsActive(*this);
}

bool TweenHandle::IsPlaying() const {
  TweenRunner* r = Runner();
  return r && r->IsPlaying(*this);
}

TweenRunner* SequenceHandle::Runner() const {
  return runner_ ? TweenRunner::FromId(runner_) : nullptr;
}

// `tween` may come from another world's runner. It is passed on unchecked here, because the runner
// compares the ids itself and logs an error.
SequenceHandle& SequenceHandle::Insert(float time, TweenHandle tween) {
  if (TweenRunner* r = Runner()) r->Insert(*this, time, tween);
  return *this;
}

SequenceHandle& SequenceHandle::Append(TweenHandle tween) {
  if (TweenRunner* r = Runner()) r->Append(*this, tween);
  return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float time, std::function<void()> fn) {
  if (TweenRunner* r = Runner()) r->InsertCallback(*this, time, std::move(fn), false);
  return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> fn) {
  // The 0 is a placeholder: the final `true` asks the runner to use the current end of the
  // timeline instead.
  if (TweenRunner* r = Runner()) r->InsertCallback(*this, 0, std::move(fn), true);
  return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
  if (TweenRunner* r = Runner()) r->AppendInterval(*this, seconds);
  return *this;
}

SequenceHandle& SequenceHandle::SetLoops(int loops, LoopType type) {
  if (TweenRunner* r = Runner()) r->SetLoops(*this, loops, type);
  return *this;
}

SequenceHandle& SequenceHandle::SetClock(TweenClock clock) {
  if (TweenRunner* r = Runner()) r->SetClock(*this, clock);
  return *this;
}

SequenceHandle& SequenceHandle::OnComplete(std::function<void()> fn) {
  if (TweenRunner* r = Runner()) r->SetOnComplete(*this, std::move(fn));
  return *this;
}

void SequenceHandle::Kill() {
  if (TweenRunner* r = Runner()) r->Kill(*this);
}

void SequenceHandle::Pause() {
  if (TweenRunner* r = Runner()) r->SetPaused(*this, true);
}

void SequenceHandle::Play() {
  if (TweenRunner* r = Runner()) r->SetPaused(*this, false);
}

bool SequenceHandle::IsActive() const {
  TweenRunner* r = Runner();
  return r && r->IsActive(*this);
}

bool SequenceHandle::IsPlaying() const {
  TweenRunner* r = Runner();
  return r && r->IsPlaying(*this);
}

// Zero can mean either a dead handle or an empty timeline; IsActive tells them apart.
float SequenceHandle::Duration() const {
  TweenRunner* r = Runner();
  return r ? r->Duration(*this) : 0.0f;
}

double SequenceHandle::Elapsed() const {
  TweenRunner* r = Runner();
  return r ? r->Elapsed(*this) : 0.0;
}

}  // namespace Engine
