#pragma once
#include <string>
#include <vector>

namespace App {

/// Frame times of a windowed run, for `--frame-stats`: what each frame cost (world, drawing,
/// swap), not the frame cap's wait, so a run shows how much headroom the machine has.
class FrameStats {
 public:
  void Add(double milliseconds) { samples_.push_back(milliseconds); }
  size_t Count() const { return samples_.size(); }
  double Mean() const;
  /// The frame time that `fraction` (0..1) of the frames do not exceed (nearest rank); 0
  /// without frames.
  double Percentile(double fraction) const;
  /// "frame-stats: N frames, mean M ms, p50 A ms, p99 B ms, max C ms".
  std::string Summary() const;

 private:
  std::vector<double> samples_;
};

}  // namespace App
