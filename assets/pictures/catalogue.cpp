// The picture library's contents, in library order: the pictures the game
// shows most come first, since every lookup walks the library from its
// start.
#include "art.h"

namespace art {

std::vector<Entry> draw_all(const Fonts& f, const Help_Texts& help) {
  std::vector<Entry> all;
  all.push_back(draw_main_menu(f));
  all.push_back(draw_config_menu(f));
  all.push_back(draw_play_screen(f));
  for (Entry& e : draw_play_sprites(f)) all.push_back(std::move(e));
  all.push_back(draw_squares(f));
  all.push_back(draw_hint(f));
  all.push_back(draw_peek(f));
  all.push_back(draw_score_board(f));
  all.push_back(draw_word_menu(f));
  all.push_back(draw_no_file(f));
  all.push_back(draw_floppy(f));
  all.push_back(draw_erase(f));
  const char* pages[8] = {"MAINHLP.PCX", "MAINHLP2.PCX", "CONFHLP.PCX", "CONFHLP2.PCX",
                          "EDITHLP.PCX", "EDITHLP2.PCX", "PLAYHLP.PCX", "PLAYHLP2.PCX"};
  for (int i = 0; i < 8; ++i) {
    auto text = help.find(pages[i]);
    all.push_back(draw_help_page(f, pages[i], text == help.end() ? Help_Text{} : text->second, i % 2 + 1));
  }
  return all;
}

}  // namespace art
