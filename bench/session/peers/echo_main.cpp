// Shows each key in the top left corner, until the terminal goes away.
#include <curses.h>

int main() {
  initscr();
  raw();
  noecho();
  for (int key = '>'; key != ERR; key = getch()) mvaddch(0, 0, key);
  endwin();
}
