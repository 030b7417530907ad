// telvira: the reader's window program (the window layer arrives separately).
int main() { return 0; }
