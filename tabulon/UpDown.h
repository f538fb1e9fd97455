// An up-down control: two arrow buttons over a position between Min and Max.
// A click on an arrow moves the position by one and reports the arrow; at a
// limit (without Wrap) the click does nothing and reports nothing.
#pragma once

#include <QWidget>

class QToolButton;

class TUpDown : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int Position READ Position WRITE setPosition)
  Q_PROPERTY(int Min READ Min WRITE setMin)
  Q_PROPERTY(int Max READ Max WRITE setMax)
  Q_PROPERTY(bool Wrap READ Wrap WRITE setWrap)

 public:
  // btNext is the upper arrow of a vertical up-down and the right arrow of a
  // horizontal one; btPrev the lower and the left.
  enum TUDBtnType { btNext, btPrev };
  Q_ENUM(TUDBtnType)

  explicit TUpDown(Qt::Orientation orientation, QWidget* parent = nullptr);

  int Position() const { return position_; }
  void setPosition(int p);
  int Min() const { return min_; }
  void setMin(int v) { min_ = v; }
  int Max() const { return max_; }
  void setMax(int v) { max_ = v; }
  bool Wrap() const { return wrap_; }
  void setWrap(bool w) { wrap_ = w; }
  Qt::Orientation orientation() const { return orientation_; }

  QToolButton* nextButton() const { return next_; }
  QToolButton* prevButton() const { return prev_; }

 public slots:
  // What a click on an arrow does.
  void press(TUpDown::TUDBtnType button);

 signals:
  void Click(TUpDown::TUDBtnType button);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  Qt::Orientation orientation_;
  QToolButton* next_;
  QToolButton* prev_;
  int position_ = 0;
  int min_ = 0;
  int max_ = 100;
  bool wrap_ = false;
};
