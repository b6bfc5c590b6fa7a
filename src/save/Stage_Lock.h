#pragma once
// Which modes of one stage the player has opened; all closed in a new record.

class Stage_Lock {
 public:
  bool Unlock_Normal = false;
  bool Unlock_Double_Amount = false;
  bool Unlock_Double_Hp = false;
  bool Unlock_Blind = false;
  bool Unlock_One_Blood = false;
  bool Complete_All_Mode = false;  // the one-blood challenge has been won

  template <class Self, class Visitor>
  static void Visit_Fields(Self& self, Visitor& v) {
    v("Unlock_Normal", self.Unlock_Normal);
    v("Unlock_Double_Amount", self.Unlock_Double_Amount);
    v("Unlock_Double_Hp", self.Unlock_Double_Hp);
    v("Unlock_Blind", self.Unlock_Blind);
    v("Unlock_One_Blood", self.Unlock_One_Blood);
    v("Complete_All_Mode", self.Complete_All_Mode);
  }

  bool operator==(const Stage_Lock&) const = default;
};
