/*
 * Turns clicks on two tool buttons into steps of a bounded position: both go through press(),
 * which alone emits Click, while setPosition() moves silently.
 */
#include "UpDown.h"

#include <QToolButton>
#include <algorithm>

TUpDown::TUpDown(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent),
      orientation_(orientation),
      next_(new QToolButton(this)),
      prev_(new QToolButton(this)) {
  const bool vertical = orientation == Qt::Vertical;
  next_->setArrowType(vertical ? Qt::UpArrow : Qt::RightArrow);
  prev_->setArrowType(vertical ? Qt::DownArrow : Qt::LeftArrow);
  for (QToolButton* b : {next_, prev_}) {
    // Holding an arrow down repeats clicked, so each repeat is one more step.
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
  }
  next_->setObjectName(QStringLiteral("next"));
  prev_->setObjectName(QStringLiteral("prev"));
  connect(next_, &QToolButton::clicked, this, [this] { press(btNext); });
  connect(prev_, &QToolButton::clicked, this, [this] { press(btPrev); });
}

void TUpDown::setPosition(int p) {
  // std::clamp needs min_ <= max_.
  position_ = std::clamp(p, min_, max_);
}

void TUpDown::press(TUDBtnType button) {
  int p = position_ + (button == btNext ? 1 : -1);
  if (p > max_ || p < min_) {
    if (!wrap_) return;
    // With limits 0 and 100, a step up from 100 gives 101 and lands on 0.
    p = p > max_ ? min_ : max_;
  }
  // Stored before the signal, so a slot reads the new Position().
  position_ = p;
  emit Click(button);
}

void TUpDown::resizeEvent(QResizeEvent*) {
  const int w = width();
  const int h = height();
  if (orientation_ == Qt::Vertical) {
    next_->setGeometry(0, 0, w, h / 2);
    // The second half takes the odd pixel: height 33 splits into 16 and 17.
    prev_->setGeometry(0, h / 2, w, h - h / 2);
  } else {
    prev_->setGeometry(0, 0, w / 2, h);
    next_->setGeometry(w / 2, 0, w - w / 2, h);
  }
}
