// quillary-join: joins documents into Joined.doc without a window.
int main() {
    return 0;
}
