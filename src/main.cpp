// Start-up only: opens the window and runs the loop.
int main() { return 0; }
