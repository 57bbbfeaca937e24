/*
 * Fills the game's Russian wording into ScreenTexts, passed through Cp866. The screens draw these
 * strings from fixed positions, so the blanks inside them are part of the layout.
 */
#include "state/screen_texts.h"

#include "pc/cp866_text.h"

namespace syn {

void InitScreenTexts(ScreenTexts& t) {
  t.InstructionsTitle = Cp866("    И Н С Т Р У К Ц И Я    ");
  t.RulesLine1 = Cp866("По первой букве отгадайте и");
  t.RulesLine2 = Cp866("введите СИНОНИМ к заданному");
  t.RulesLine3 = Cp866("слову или выражению.       ");
  t.RulesLine4 = Cp866("При  отгадывании  можно ис-");
  t.RulesLine5 = Cp866("пользовать не более 20 букв.");
  t.KeysTitle = Cp866("    ИСПОЛЬЗУЙТЕ КЛАВИШИ:   ");
  // Two leading blanks put the key name at x = 216 when drawn from 200; ShowInstructions draws the
  // name again at 215.
  t.KeyF1 = Cp866("  F1 - ВЫЗОВ ИНСТРУКЦИИ    ");
  t.KeyF2 = Cp866("  F2 - ТАБЛИЦА РЕЗУЛЬТАТОВ ");
  t.KeyF9 = Cp866("  F9 - ВКЛЮЧ/ОТКЛЮЧ ЗВУКА  ");
  t.KeyF10 = Cp866("  F10 - ВЫХОД ИЗ ИГРЫ       ");
  // The text ends at 200 + 15 * 8 = 320, before the letter ShowInstructions adds at 330.
  t.KeyCtrlA = Cp866("  Ctrl+a - ВВОД             ");
  t.KeyCtrlO = Cp866("  Ctrl+o - ВВОД             ");
  t.KeyCtrlU = Cp866("  Ctrl+u - ВВОД             ");
  t.KeyCtrlS = Cp866("  Ctrl+s - ВВОД             ");
  t.PressKeyLine = Cp866(" А СЕЙЧАС НАЖМИТЕ КЛАВИШУ ");
  t.SpaceBarLine = Cp866("       П Р О Б Е Л");
  t.TotalLabel = Cp866("  ОБЩИЙ СЧЕТ - ");
  t.PlayAgain = Cp866("     СЫГРАЕМ ЕЩЕ ?");
  t.Yes = Cp866("ДА");
  t.No = Cp866("НЕТ");
  t.GameOver = Cp866("ИГРА ОКОНЧЕНА.");
  t.Possible = Cp866("ВОЗМОЖНО");
  t.YourResult = Cp866("ВАШ РЕЗУЛЬТАТ - ");
  t.SynonymsLabel = Cp866(" С И Н О Н И М Ы");
  t.TableTitle = Cp866("ТАБЛИЦА РЕЗУЛЬТАТОВ");
  t.EnterName = Cp866("   ВВЕДИТЕ ВАШЕ ИМЯ:");
  t.NameHint = Cp866("НАПИСАВ ИМЯ, НАЖМИТЕ ENTER");
  t.PressEnter = Cp866("НАЖМИТЕ КЛАВИШУ  ENTER");
  t.EnterLevel = Cp866("ВВЕДИТЕ УРОВЕНЬ СЛОЖНОСТИ");
  // At 8 pixels a character, 23 characters from x = 220 end at 404, just before the digit
  // ChooseLevel draws at 410.
  t.LevelRange = Cp866(" ( цифра от 1 до 3 ) = ");
}

}  // namespace syn
