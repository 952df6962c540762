/*
 * Splits a block's text into words with areas when the block is made, then keeps the drawn
 * colours, the word events and the lit word in step through one highlighter. OnCreate sets the
 * order: find the components, split the text, then build the highlighter over those words. Loading
 * puts the text into the drawn Text and fetches the recordings; unloading blanks it again. A tap
 * travels the other way, from a point to a word index to the current narrator. The colour regions
 * end up in the mesh effect, which applies them whenever the mesh is modified.
 */
#include "books/book_page_text.h"

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/text/markup.h"
#include "engine/ui/canvas.h"

namespace tesslo {

// The effect.

void BookTextEffects::SetupDefaultColors(Color text, Color outline) {
  textColor = text;
  outlineColor = outline;
}

void BookTextEffects::SetColorRegions(std::vector<ColorRegion> regions, int count) {
  // Checked before the erase, because an iterator past the end would be undefined behaviour. With
  // three regions, a count of 3 erases nothing and a count of 4 throws.
  if (count < 0 || count > std::ssize(regions)) throw std::out_of_range("count");
  regions.erase(regions.begin() + count, regions.end());
  colorRegions = std::move(regions);
}

void BookTextEffects::ModifyMesh(VertexStream& vertices) {
  const TextOutline outline{.size = outlineSize,
                            .quality = outlineQuality,
                            .useGraphicAlpha = useGraphicAlpha,
                            .color = outlineColor};
  ApplyTextEffects(vertices, colorRegions, outline);
}

// Covers the values that ModifyMesh reads, so a change to a region or to the outline shows in the
// fingerprint. The default text colour is left out because ModifyMesh does not read it.
void BookTextEffects::AddInputs(Fingerprint& inputs) const {
  inputs.Add(outlineSize, outlineQuality, useGraphicAlpha, outlineColor, colorRegions.size());
  for (const ColorRegion& region : colorRegions) {
    inputs.Add(region.startIndex, region.endIndex, region.textColor, region.outlineColor);
  }
}

// The text block.

void BookPageText::OnCreate() {
  // A component set in the template wins; otherwise the one on the same object is taken. Either
  // may still be null afterwards, which the code below allows for.
  if (!text) text = Owner().Get<Text>();
  if (!textEffects) textEffects = Owner().Get<BookTextEffects>();
  if (text) text->color = textColor;
  if (textEffects) textEffects->SetupDefaultColors(textColor, outlineColor);
  wordSplitCharacters_ = SplitCharactersFor(ToCodePoints(extraSplitCharacters));
  // Must run before the highlighter is built, since that is constructed from the words found here.
  SplitIntoWords();
  std::vector<std::string> problems;
  highlighter_.emplace(words_, wordColors,
                       HighlightColors{highlightTextColor, highlightOutlineColor}, &problems);
  for (const std::string& problem : problems) Log::Error("{}", problem);
  HighlightWord(-1, true);
}

void BookPageText::SplitIntoWords() {
  const std::u32string normal = NormaliseNarratorText(ToCodePoints(narratorText));
  // The normalised text is written back because the word boundaries count its code points.
  // TakeSpokenTimes later decodes narratorText again and indexes it with those boundaries, so the
  // two must match.
  narratorText = ToUtf8(normal);
  if (!text) return;
  const TextLayout layout = LayOutText(narratorText, *text, Owner().LocalRect());
  CharacterBoxes boxes;
  for (const TextLayout::Character& character : layout.characters) {
    boxes.characters.push_back({character.x, character.advance});
  }
  for (const TextLayout::Line& line : layout.lines) {
    boxes.lines.push_back({line.firstCharacter, line.top, line.height});
  }
  std::vector<int> shown;
  for (const StyledCharacter& character : ParseMarkup(normal, text->richText)) {
    shown.push_back(character.index);
  }
  // One entry for each glyph, naming the character that it draws, so that the split can relate
  // words to the mesh.
  std::vector<int> drawn;
  drawn.reserve(layout.glyphs.size());
  for (const TextLayout::Glyph& glyph : layout.glyphs) drawn.push_back(glyph.character);
  words_ = SplitWords(normal, shown, boxes, drawn);
}

// The new colours are set before any event runs, and the end event comes before the begin event:
// going from word 2 to word 3 ends 2, then begins 3. Without a change nothing is touched.
void BookPageText::HighlightWord(int wordIndex, bool forced) {
  if (!highlighter_) return;
  const std::optional<WordHighlighter::Change> change = highlighter_->Highlight(wordIndex, forced);
  if (!change) return;
  if (textEffects) {
    textEffects->SetColorRegions(change->regions, static_cast<int>(change->regions.size()));
  }
  if (change->ended) {
    if (const WordHighlightEvent* ended = GetWordHighlightEvent(*change->ended)) {
      ended->OnEndHighlight();
    }
  }
  if (change->begun) {
    if (const WordHighlightEvent* begun = GetWordHighlightEvent(*change->begun)) {
      begun->OnBeginHighlight();
    }
  }
}

// The first entry with this index wins, so a duplicate after it is not reached. The pointer leads
// into the vector and holds only until that vector changes.
const WordHighlightEvent* BookPageText::GetWordHighlightEvent(int wordIndex) const {
  const auto found =
      std::ranges::find(wordHighlightEvents, wordIndex, &WordHighlightEvent::wordIndex);
  return found == wordHighlightEvents.end() ? nullptr : &*found;
}

bool BookPageText::IsSplitCharacter(char32_t code) const {
  return wordSplitCharacters_.find(code) != std::u32string::npos;
}

int BookPageText::WordCount() const { return tesslo::WordCount(ToCodePoints(narratorText)); }

void BookPageText::Show(const std::string& shown) {
  if (!text) text = Owner().Get<Text>();
  if (text) text->text = shown;
}

void BookPageText::TakeSpokenTimes() {
  if (!narratorSentence.audioClip.IsSet()) return;
  const auto spoken = std::dynamic_pointer_cast<WordTimes>(
      AssetLoader::LoadCompanion(narratorSentence.audioClip, WordTimes::kAssetType));
  if (!spoken) return;
  // A tagged span is one word, though it may be said as several.
  const std::u32string codes = ToCodePoints(narratorText);
  // Counts the spoken words inside each page word by its steps from blank to non-blank: a tagged
  // "New York" gives 2, and a double blank between the two still gives 2. The loop ends before
  // lastCharacter because it looks one character ahead.
  std::vector<int> pieces;
  for (const PageWord& word : words_) {
    int count = 1;
    for (int i = word.firstCharacter; i < word.lastCharacter; ++i) {
      if (IsBlank(codes[i]) && !IsBlank(codes[i + 1])) ++count;
    }
    pieces.push_back(count);
  }
  narratorSentence.TakeTimes(*spoken, pieces);
}

void BookPageText::Load() {
  // The text is shown first, so a block without a recording still appears.
  Show(narratorText);
  if (!narratorSentence.IsSet()) return;
  narratorSentence.Load();
  TakeSpokenTimes();
}

Task BookPageText::LoadAsync(bool loadConcurrently) {
  Show(narratorText);
  if (!narratorSentence.IsSet()) co_return;
  co_await narratorSentence.LoadAsync(*this, loadConcurrently);
  TakeSpokenTimes();
}

void BookPageText::Unload() {
  Show({});
  narratorSentence.Unload();
}

void BookPageText::OnClick(const PointerEvent& event) {
  Narrator* narrator = Narrator::Current();
  if (!narrator) return;
  const Camera* camera = event.hit.camera ? &*event.hit.camera : nullptr;
  const std::optional<Vec2> local = ScreenToLocal(Owner(), event.hit.cameraPoint, camera);
  if (!local) return;
  // The first word whose area holds the point is read; a tap between words does nothing.
  for (int i = 0; i < std::ssize(words_); ++i) {
    if (words_[i].area.Contains(*local)) {
      narrator->ReadWord(*this, i);
      return;
    }
  }
}

}  // namespace tesslo
