// The record budget ("heap") of the text-mode programs: room for further
// 453-byte records, the "free memory" a program may query. The runner sets
// it from the --records setting at the start of a run.
#pragma once

namespace orv {

class RecordBudget {
 public:
  static RecordBudget& instance();
  void reset(long records) { left_ = records; }
  long left() const { return left_; }
  // Takes one record; false (and nothing taken) when none is left.
  bool take() {
    if (left_ <= 0) return false;
    --left_;
    return true;
  }

 private:
  long left_ = 1000;
};

}  // namespace orv
