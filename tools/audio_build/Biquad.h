#pragma once
// A two-pole filter (the usual cookbook low-pass, high-pass and band-pass) whose cut-off may move.

class Biquad {
 public:
  enum class Type { Lowpass, Highpass, Bandpass };
  Biquad(Type type, double q) : type_(type), q_(q) {}

  void Set_Cutoff(double hz);
  double Process(double x);

 private:
  Type type_;
  double q_;
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};
