// The fixed texts of the screens, filled once by InitScreenTexts before the
// first screen that uses them and never changed afterwards. Each is drawn as
// it stands, leading and trailing blanks included: the blanks place it on
// its line. Bytes are code page 866.
#pragma once

#include <string>

namespace syn {

struct ScreenTexts {
  std::string InstructionsTitle;  // "    И Н С Т Р У К Ц И Я    "
  std::string RulesLine1;         // "По первой букве отгадайте и"
  std::string RulesLine2;         // "введите СИНОНИМ к заданному"
  std::string RulesLine3;         // "слову или выражению.       "
  std::string RulesLine4;         // "При  отгадывании  можно ис-"
  std::string RulesLine5;         // "пользовать не более 20 букв."
  std::string KeysTitle;          // "    ИСПОЛЬЗУЙТЕ КЛАВИШИ:   "
  std::string KeyF1;              // "  F1 - ВЫЗОВ ИНСТРУКЦИИ    "
  std::string KeyF2;              // "  F2 - ТАБЛИЦА РЕЗУЛЬТАТОВ "
  std::string KeyF9;              // "  F9 - ВКЛЮЧ/ОТКЛЮЧ ЗВУКА  "
  std::string KeyF10;             // "  F10 - ВЫХОД ИЗ ИГРЫ       "
  std::string KeyCtrlA;           // "  Ctrl+a - ВВОД             "
  std::string KeyCtrlO;           // "  Ctrl+o - ВВОД             "
  std::string KeyCtrlU;           // "  Ctrl+u - ВВОД             "
  std::string KeyCtrlS;           // "  Ctrl+s - ВВОД             "
  std::string PressKeyLine;       // " А СЕЙЧАС НАЖМИТЕ КЛАВИШУ "
  std::string SpaceBarLine;       // "       П Р О Б Е Л"
  std::string TotalLabel;         // "  ОБЩИЙ СЧЕТ - "
  std::string PlayAgain;          // "     СЫГРАЕМ ЕЩЕ ?"
  std::string Yes;                // "ДА"
  std::string No;                 // "НЕТ"
  std::string GameOver;           // "ИГРА ОКОНЧЕНА."
  std::string Possible;           // "ВОЗМОЖНО"
  std::string YourResult;         // "ВАШ РЕЗУЛЬТАТ - "
  std::string SynonymsLabel;      // " С И Н О Н И М Ы"
  std::string TableTitle;         // "ТАБЛИЦА РЕЗУЛЬТАТОВ"
  std::string EnterName;          // "   ВВЕДИТЕ ВАШЕ ИМЯ:"
  std::string NameHint;           // "НАПИСАВ ИМЯ, НАЖМИТЕ ENTER"
  std::string PressEnter;         // "НАЖМИТЕ КЛАВИШУ  ENTER"
  std::string EnterLevel;         // "ВВЕДИТЕ УРОВЕНЬ СЛОЖНОСТИ"
  std::string LevelRange;         // " ( цифра от 1 до 3 ) = "
};

// Fills every text of the record, once, before the first screen that uses them.
void InitScreenTexts(ScreenTexts& texts);

}  // namespace syn
