#pragma once

// The date as the game log's file names spell it, "%d-%d-%04d": month (1 to 12) and day
// without leading zeros, the year with at least four digits, so 7 March 2024 is
// "3-7-2024". The text lives in one static buffer that the next call overwrites.
const char* Date_Text(int month, int day, int year);
