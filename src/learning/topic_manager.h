/// The topic screen, the app's front door: the topics stand as 3D objects beside the character.
/// A tap plays the topic's sound and its animation, whose clip event leads on to the lessons.
#pragma once

#include "engine/scene/component.h"
#include "shell/widgets/character_loader.h"

namespace tesslo {

class Animator;
class Text;

constexpr std::string_view kTouchTag = "touch";

/// On each topic object, beside its collider: which topic and which content group it opens.
class TopicTouchItem : public Component {
 public:
  int SubjectID() const { return subjectID; }
  int SubjectGroupID() const { return subjectGroupID; }

  /// Keeps the topic and its group, and opens the lesson list at its first page.
  void GotoLessonScene();
  void PlaySound();

  int subjectID = 0;
  int subjectGroupID = 0;
  /// From the topic's row.
  std::string soundPath;
  /// Where the topic's name from its row is shown; may be none.
  Ref<Text> nameLabel;

  TESSLO_DESCRIBE(TopicTouchItem, (Component), subjectID, subjectGroupID, nameLabel,
                  GotoLessonScene, PlaySound)

 private:
  void OnCreate() override;
};

class TopicManager : public Component {
 public:
  Animator* ObjectAnimator() const;
  Object* QuitButton() const;
  bool IsLock() const { return isLock; }
  void SetLock(bool locked) { isLock = locked; }

  /// Called by the tap animation's clip event once it has played.
  void GotoLessonScene();
  void OnClickQuitButton();
  /// Opens the topic under a pointer that was let go in this frame.
  void SelectSubject();
  CharacterLoader* GetCharacterLoader() const { return characterLoader.Get(); }

  /// Plays the chosen topic's animation; its integer "Type" is the topic's id.
  Ref<Animator> animator;
  /// The character beside the topics, who hops for joy at a tap.
  Ref<CharacterLoader> characterLoader;
  Ref<Object> quitButton;
  /// Under "Sounds/"; none when empty.
  std::string bgmPath;
  /// Taps are ignored: after a tap until the scene changes, and while and just after popups.
  bool isLock = false;
  Ref<TopicTouchItem> selectTouchItem;
  /// A popup scene was open in an earlier frame.
  bool isPopup = false;

  TESSLO_DESCRIBE(TopicManager, (Component), animator, characterLoader, quitButton, bgmPath,
                  GotoLessonScene, OnClickQuitButton)

 private:
  /// How long taps stay blocked once the last popup has closed.
  static constexpr float kUnlockDelay = 0.5f;

  void OnCreate() override;
  void OnStart() override;
  void OnLateUpdate() override;
  void Choose(TopicTouchItem& item);
};

}  // namespace tesslo
