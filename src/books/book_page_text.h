/// One narrated block of a page's text, and the mesh effect that draws it. When made, the block
/// splits its text into words by the characters that its mesh draws; while the narrator reads, the
/// word being said is drawn in highlight colours, and a tap on a word reads that word alone.
#pragma once

#include "books/narrator.h"
#include "books/page_object.h"
#include "books/page_words.h"
#include "books/word_highlighter.h"
#include "engine/input/pointer_listeners.h"
#include "engine/ui/text.h"

namespace tesslo {

/// Recolours a text's characters by regions and draws an outline around every character.
class BookTextEffects : public MeshEffect {
 public:
  void SetupDefaultColors(Color text, Color outline);
  /// The first `count` regions, sorted by start. Throws std::out_of_range for a count that the
  /// regions do not have.
  void SetColorRegions(std::vector<ColorRegion> regions, int count);
  void SetOutlineQuality(int quality) { outlineQuality = std::clamp(quality, 0, 20); }

  void ModifyMesh(VertexStream& vertices) override;
  void AddInputs(Fingerprint& inputs) const override;

  float outlineSize = 1;
  /// Four copies for each step; 0 draws no outline.
  int outlineQuality = 0;
  bool useGraphicAlpha = true;
  Color textColor = Color::White();
  Color outlineColor{0, 0, 0, 0.5f};
  std::vector<ColorRegion> colorRegions;

  TESSLO_DESCRIBE(BookTextEffects, (MeshEffect), outlineSize, outlineQuality, useGraphicAlpha)
};

/// What runs when one word lights up and when it goes dark.
struct WordHighlightEvent {
  int wordIndex = 0;
  Event<> beginHighlightEvent;
  Event<> endHighlightEvent;
  void OnBeginHighlight() const { beginHighlightEvent.Invoke(); }
  void OnEndHighlight() const { endHighlightEvent.Invoke(); }
  TESSLO_DESCRIBE(WordHighlightEvent, (), wordIndex, beginHighlightEvent, endHighlightEvent)
};

class BookPageText : public Component, public IPageObject, public ClickListener {
 public:
  /// An index outside the words lights none.
  void HighlightWord(int wordIndex, bool forced = false);
  void ClearHighlighting() { HighlightWord(-1); }

  void Load() override;
  Task LoadAsync(bool loadConcurrently) override;
  void Unload() override;
  void EnableEditorPreview() override { Show(narratorText); }
  void DisableEditorPreview() override { Show({}); }
  void PrepareForBuild() override { Show({}); }

  const std::vector<PageWord>& Words() const { return words_; }
  int LitWord() const { return highlighter_ ? highlighter_->LitWord() : -1; }
  bool IsSplitCharacter(char32_t code) const;
  /// Whether a markup tag starts at `code`.
  static bool checkChar(char32_t code) { return code == U'<'; }
  /// Lets go of the recordings.
  void UnloadAssets() { narratorSentence.Unload(); }
  int WordCount() const;
  NarratorSentence& Sentence() { return narratorSentence; }
  const WordHighlightEvent* GetWordHighlightEvent(int wordIndex) const;

  std::string narratorText = "Text";
  NarratorSentence narratorSentence;
  std::string extraSplitCharacters;
  Color textColor = Color::White();
  Color outlineColor{0.2274f, 0.4392f, 0.7529f, 0.2274f};
  Color highlightTextColor{0.1451f, 0.1372f, 0.4823f, 1};
  Color highlightOutlineColor = Color::White();
  std::vector<WordColor> wordColors;
  std::vector<WordHighlightEvent> wordHighlightEvents;
  Ref<Text> text;
  Ref<BookTextEffects> textEffects;

  TESSLO_DESCRIBE(BookPageText, (Component), narratorText, narratorSentence, extraSplitCharacters,
                  textColor, outlineColor, highlightTextColor, highlightOutlineColor, wordColors,
                  wordHighlightEvents, text, textEffects)

 private:
  void OnCreate() override;
  void OnDestroy() override { UnloadAssets(); }
  void OnClick(const PointerEvent& event) override;
  void Show(const std::string& shown);
  void SplitIntoWords();
  /// The word times of the recording, for a sentence authored without them.
  void TakeSpokenTimes();

  std::u32string wordSplitCharacters_;
  std::vector<PageWord> words_;
  std::optional<WordHighlighter> highlighter_;
};

}  // namespace tesslo
