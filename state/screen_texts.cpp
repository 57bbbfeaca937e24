#include "state/screen_texts.h"

#include "platform/codepage.h"

namespace syn {

void InitScreenTexts(ScreenTexts& t) {
  t.InstructionsTitle = Utf8ToCp866("    И Н С Т Р У К Ц И Я    ");
  t.RulesLine1 = Utf8ToCp866("По первой букве отгадайте и");
  t.RulesLine2 = Utf8ToCp866("введите СИНОНИМ к заданному");
  t.RulesLine3 = Utf8ToCp866("слову или выражению.       ");
  t.RulesLine4 = Utf8ToCp866("При  отгадывании  можно ис-");
  t.RulesLine5 = Utf8ToCp866("пользовать не более 20 букв.");
  t.KeysTitle = Utf8ToCp866("    ИСПОЛЬЗУЙТЕ КЛАВИШИ:   ");
  t.KeyF1 = Utf8ToCp866("  F1 - ВЫЗОВ ИНСТРУКЦИИ    ");
  t.KeyF2 = Utf8ToCp866("  F2 - ТАБЛИЦА РЕЗУЛЬТАТОВ ");
  t.KeyF9 = Utf8ToCp866("  F9 - ВКЛЮЧ/ОТКЛЮЧ ЗВУКА  ");
  t.KeyF10 = Utf8ToCp866("  F10 - ВЫХОД ИЗ ИГРЫ       ");
  t.KeyCtrlA = Utf8ToCp866("  Ctrl+a - ВВОД             ");
  t.KeyCtrlO = Utf8ToCp866("  Ctrl+o - ВВОД             ");
  t.KeyCtrlU = Utf8ToCp866("  Ctrl+u - ВВОД             ");
  t.KeyCtrlS = Utf8ToCp866("  Ctrl+s - ВВОД             ");
  t.PressKeyLine = Utf8ToCp866(" А СЕЙЧАС НАЖМИТЕ КЛАВИШУ ");
  t.SpaceBarLine = Utf8ToCp866("       П Р О Б Е Л");
  t.TotalLabel = Utf8ToCp866("  ОБЩИЙ СЧЕТ - ");
  t.PlayAgain = Utf8ToCp866("     СЫГРАЕМ ЕЩЕ ?");
  t.Yes = Utf8ToCp866("ДА");
  t.No = Utf8ToCp866("НЕТ");
  t.GameOver = Utf8ToCp866("ИГРА ОКОНЧЕНА.");
  t.Possible = Utf8ToCp866("ВОЗМОЖНО");
  t.YourResult = Utf8ToCp866("ВАШ РЕЗУЛЬТАТ - ");
  t.SynonymsLabel = Utf8ToCp866(" С И Н О Н И М Ы");
  t.TableTitle = Utf8ToCp866("ТАБЛИЦА РЕЗУЛЬТАТОВ");
  t.EnterName = Utf8ToCp866("   ВВЕДИТЕ ВАШЕ ИМЯ:");
  t.NameHint = Utf8ToCp866("НАПИСАВ ИМЯ, НАЖМИТЕ ENTER");
  t.PressEnter = Utf8ToCp866("НАЖМИТЕ КЛАВИШУ  ENTER");
  t.EnterLevel = Utf8ToCp866("ВВЕДИТЕ УРОВЕНЬ СЛОЖНОСТИ");
  t.LevelRange = Utf8ToCp866(" ( цифра от 1 до 3 ) = ");
}

}  // namespace syn
