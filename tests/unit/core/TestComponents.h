/*
 * Declares the components that engine and scene tests attach to objects in order to observe them.
 * Recorder turns callbacks into lines of text in a static journal shared by its instances, so a
 * test can compare the order of calls across several objects. Holder does nothing itself: its
 * fields are reached through VisitFields, by name, and a test then reads the values back.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pelloran::testing {

// Writes every callback it receives, as "label.Callback", into one shared journal.
class Recorder : public Component, public Tappable, public Draggable {
  PELLORAN_COMPONENT(Recorder)
 public:
  std::string label;
  bool deactivateSelfOnAwake = false;
  static std::vector<std::string>& Journal();

  void VisitFields(FieldVisitor& v) override {
    v.Field("label", label);
    v.Field("deactivateSelfOnAwake", deactivateSelfOnAwake);
  }
  void Awake() override;
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update(float) override { Note("Update"); }
  void FixedUpdate(float) override { Note("FixedUpdate"); }
  void LateUpdate(float) override { Note("LateUpdate"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnTap() override { Note("OnTap"); }
  void OnDragBegin() override { Note("OnDragBegin"); }
  void OnDragEnd() override { Note("OnDragEnd"); }

 private:
  // The label is read at the moment of the call: with label "a", Start adds "a.Start", and with an
  // empty label it adds ".Start".
  void Note(const char* callback) { Journal().push_back(label + "." + callback); }
};

enum class Mood { Calm, Busy, Angry };

// A component with a field of every kind that scene files can set.
class Holder : public Component {
  PELLORAN_COMPONENT(Holder)
 public:
  int number = 0;
  float fraction = 0;
  bool flag = false;
  std::string words;
  SpriteRef sprite;
  Color tint;
  Vec3 angles;
  Mood mood = Mood::Calm;
  Ref<GameObject> other;
  Ref<Text> label;
  std::vector<int> numbers;

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace pelloran::testing

// The names follow the order of the enumerators, so Calm, Busy and Angry pair with 0, 1 and 2.
PELLORAN_ENUM_NAMES(pelloran::testing::Mood, "Calm", "Busy", "Angry");
